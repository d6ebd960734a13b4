#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// The path component of a request-target read as an RFC 3986 URI
// reference (no query, no fragment). An absolute URI with an empty path
// gives "/"; a target that is not a URI reference is returned whole.
std::string targetPath(std::string_view target);

// Each "%" and two hex digits becomes that byte; any other "%" stays.
// The bytes are then read as UTF-8, invalid sequences becoming U+FFFD.
std::string percentDecode(std::string_view text);

// The lookup base p: one trailing "/" removed, percent-decoded, then
// "index.html" when empty, else one leading "/" removed.
std::string requestFilePath(std::string_view target);

}  // namespace quorlin
