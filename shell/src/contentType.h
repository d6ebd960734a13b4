#pragma once
#include <string>
#include <string_view>

namespace quorlin {

// Content type of a served file: a ".svg" path goes straight to the
// extension table; otherwise the bytes' signature decides first, then the
// extension (letter case counts); "text/html" when neither knows it.
std::string choose_content_type(std::string_view bytes, std::string_view path);

}  // namespace quorlin
