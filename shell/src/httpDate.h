#pragma once
#include <ctime>
#include <string>

namespace quorlin {

// IMF-fixdate (RFC 7231), independent of the process locale:
// "Sun, 06 Nov 1994 08:49:37 GMT".
std::string httpDate(std::time_t when);

}  // namespace quorlin
