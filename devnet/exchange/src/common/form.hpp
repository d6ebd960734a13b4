#pragma once
// Query strings and URL-encoded form bodies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qdx {

class Params {
 public:
  void add(std::string name, std::string value) { entries_.emplace_back(std::move(name), std::move(value)); }
  // The first value of `name`, if sent.
  std::optional<std::string> get(std::string_view name) const;
  bool has(std::string_view name) const { return get(name).has_value(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

// Parses "a=1&b=x%2Cy"; '+' reads as a space. Malformed escapes give nothing.
std::optional<Params> parseUrlEncoded(std::string_view text);
std::optional<std::string> percentDecode(std::string_view text);
// A whole parameter as a signed integer; nothing for an absent, empty or partly numeric one,
// or one past the 64-bit range.
std::optional<int64_t> toInt(const std::optional<std::string>& text);
// A time parameter (seconds or ms): an integer within ±2^53, the largest a client's numbers
// hold exactly, so arithmetic on it (rounding to a bar, seconds to ms) cannot overflow.
inline constexpr int64_t kMaxTimeParam = int64_t{1} << 53;
std::optional<int64_t> toTime(const std::optional<std::string>& text);

}  // namespace qdx
