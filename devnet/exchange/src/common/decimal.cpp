/*
 * Converts between scaled 64-bit integers and decimal text using integer arithmetic, so no digit
 * is lost to rounding; only `formatFixed` works on a double.
 */
#include "common/decimal.hpp"

#include <cmath>
#include <cstdio>

namespace qdx {

// The exponent must not exceed 18, the largest power of ten that fits in 64 bits; `parseScaled`
// checks this first.
int64_t pow10i(int exponent) {
  int64_t v = 1;
  for (int i = 0; i < exponent; ++i) v *= 10;
  return v;
}

std::string formatScaled(int64_t value, int decimals) {
  const bool negative = value < 0;
  // Negating as unsigned also works for the smallest `int64_t`, whose magnitude has no signed
  // form.
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  std::string digits = std::to_string(magnitude);
  if (decimals > 0) {
    // Pads so that a digit stands before the point: 5 with 2 decimals becomes "005", then "0.05".
    if (digits.size() <= size_t(decimals)) digits.insert(0, size_t(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - size_t(decimals), 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

std::optional<int64_t> parseScaled(std::string_view text, int decimals) {
  if (text.empty() || decimals < 0 || decimals > 18) return std::nullopt;
  bool negative = false;
  if (text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // The scaled value is built digit by digit and refused the moment it leaves the 64-bit
  // range: a text just past it must not wrap around into another number.
  int64_t v = 0;
  int fraction_digits = 0;
  bool seen_dot = false, seen_digit = false;
  for (char ch : text) {
    if (ch == '.') {
      if (seen_dot) return std::nullopt;
      seen_dot = true;
    } else if (ch >= '0' && ch <= '9') {
      seen_digit = true;
      if (seen_dot && ++fraction_digits > decimals) return std::nullopt;
      if (__builtin_mul_overflow(v, int64_t{10}, &v) || __builtin_add_overflow(v, int64_t(ch - '0'), &v))
        return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!seen_digit) return std::nullopt;
  // Scales up for the decimals not written: "1.5" with 4 decimals has v = 15 and one fraction
  // digit, so 15 * 1000 = 15000.
  if (__builtin_mul_overflow(v, pow10i(decimals - fraction_digits), &v)) return std::nullopt;
  return negative ? -v : v;
}

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // A small negative can round to zero: -0.001 with 2 decimals prints "-0.00" and loses its sign,
  // while "-0.50" keeps it.
  if (s.rfind("-0", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

}  // namespace qdx
