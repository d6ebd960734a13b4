#pragma once
// Scaled integers and the decimal texts the wire carries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qdx {

int64_t pow10i(int exponent);

// 123456 with 2 decimals gives "1234.56"; the text always shows every decimal.
std::string formatScaled(int64_t value, int decimals);

// "0.0050" with 4 decimals gives 50; more decimals than allowed, or junk, gives nothing.
std::optional<int64_t> parseScaled(std::string_view text, int decimals);

// A fixed-point text of a double, for figures that are not on a market's grid.
std::string formatFixed(double value, int decimals);

}  // namespace qdx
