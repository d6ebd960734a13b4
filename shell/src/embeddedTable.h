#pragma once
#include "fileTable.h"

namespace quorlin {

// The file table linked into this program (the front end, or the fixture
// in test programs).
EmbeddedFileTable embeddedFileTable();

}  // namespace quorlin
