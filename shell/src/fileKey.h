#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// Normalises a path into a file table key: segments split at "/" and "\",
// empty and "." segments dropped, ".." kept as is (no key holds one, so it
// never resolves to anything), joined with "/" after a leading "/".
std::string make_file_key(std::string_view text);

}  // namespace quorlin
