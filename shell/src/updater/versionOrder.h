#pragma once
#include "semanticVersion.h"

namespace quorlin::updater {

// Semantic-version order, then build metadata as the tie-breaker: numeric
// identifiers below others, numeric by value (more leading zeros higher),
// others byte by byte, more identifiers higher. <0, 0 or >0.
int compareVersions(const config::SemanticVersion& a, const config::SemanticVersion& b);

}  // namespace quorlin::updater
