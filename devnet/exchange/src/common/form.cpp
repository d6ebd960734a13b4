/*
 * Splits query strings and form bodies into decoded name/value pairs and reads single values as
 * integers. Pairs keep their order and their duplicates, and a failed decode or conversion gives
 * an empty optional, not a partial result.
 */
#include "common/form.hpp"

#include <charconv>

namespace qdx {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> Params::get(std::string_view name) const {
  for (const auto& [n, v] : entries_)
    if (n == name) return v;
  return std::nullopt;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the text: in "a%2", i is 1 and i + 2 equals the size 3, so it
      // is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(char(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<Params> parseUrlEncoded(std::string_view text) {
  Params params;
  while (!text.empty()) {
    const size_t amp = text.find('&');
    std::string_view piece = text.substr(0, amp);
    // Advancing before the empty-piece check lets "a=1&&b=2" skip the gap and still end the loop.
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (piece.empty()) continue;
    const size_t eq = piece.find('=');
    // Splitting comes before decoding, so an escaped %26 or %3D stays inside its name or value.
    auto name = percentDecode(piece.substr(0, eq));
    auto value = eq == std::string_view::npos ? std::optional<std::string>("") : percentDecode(piece.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    params.add(std::move(*name), std::move(*value));
  }
  return params;
}

std::optional<int64_t> toInt(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // from_chars stops at the first character it cannot use, so the pointer check is what refuses
  // "12x".
  if (ec != std::errc() || ptr != text->data() + text->size()) return std::nullopt;
  return v;
}

std::optional<int64_t> toTime(const std::optional<std::string>& text) {
  const auto v = toInt(text);
  if (!v || *v > kMaxTimeParam || *v < -kMaxTimeParam) return std::nullopt;
  return v;
}

}  // namespace qdx
