#include "common/decimal.hpp"

#include <cmath>
#include <cstdio>

namespace qdx {

int64_t pow10i(int exponent) {
  int64_t v = 1;
  for (int i = 0; i < exponent; ++i) v *= 10;
  return v;
}

std::string formatScaled(int64_t value, int decimals) {
  const bool negative = value < 0;
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  std::string digits = std::to_string(magnitude);
  if (decimals > 0) {
    if (digits.size() <= size_t(decimals)) digits.insert(0, size_t(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - size_t(decimals), 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

std::optional<int64_t> parseScaled(std::string_view text, int decimals) {
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  int64_t whole = 0, fraction = 0;
  int fraction_digits = 0;
  bool seen_dot = false, seen_digit = false;
  for (char ch : text) {
    if (ch == '.') {
      if (seen_dot) return std::nullopt;
      seen_dot = true;
    } else if (ch >= '0' && ch <= '9') {
      seen_digit = true;
      if (seen_dot) {
        if (++fraction_digits > decimals) return std::nullopt;
        fraction = fraction * 10 + (ch - '0');
      } else {
        if (whole > (INT64_MAX / 10) / pow10i(decimals)) return std::nullopt;
        whole = whole * 10 + (ch - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!seen_digit) return std::nullopt;
  int64_t v = whole * pow10i(decimals) + fraction * pow10i(decimals - fraction_digits);
  return negative ? -v : v;
}

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  if (s.rfind("-0", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

}  // namespace qdx
