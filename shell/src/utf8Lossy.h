#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// Valid UTF-8 passes unchanged; each maximal invalid subpart becomes U+FFFD.
std::string utf8Lossy(std::string_view bytes);
// The same, keeping the buffer when it is already valid (the served pages are).
std::string utf8Lossy(std::string&& bytes);

}  // namespace quorlin
