#include "quorlin/signer/tx/encoding.hpp"

#include <charconv>

namespace quorlin::tx {
namespace {

// Grows `out` by n bytes and returns where they start; the caller fills all of them.
char* Extend(std::string& out, std::size_t n) {
  const std::size_t at = out.size();
  out.resize(at + n);
  return out.data() + at;
}

// A byte that JSON text cannot carry as itself.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

// The letter after the backslash of the two-character escapes; 0 for the \u00XX form.
char ShortEscape(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      return 0;
  }
}

template <class Int>
void AppendInteger(std::string& out, Int value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void AppendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  char* p = Extend(out, (bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    *p++ = kAlphabet[(v >> 18) & 63];
    *p++ = kAlphabet[(v >> 12) & 63];
    *p++ = kAlphabet[(v >> 6) & 63];
    *p++ = kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    *p++ = kAlphabet[(v >> 18) & 63];
    *p++ = kAlphabet[(v >> 12) & 63];
    *p++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    *p++ = '=';
  }
}

void AppendHex(std::string& out, std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  char* p = Extend(out, bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    *p++ = kDigits[b >> 4];
    *p++ = kDigits[b & 15];
  }
}

// The escaped length is counted first, so the text grows once and is written through a
// pointer: a record's JSON inside an answer has a quote every few characters.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::size_t size = text.size() + 2;
  for (char c : text)
    if (NeedsEscape(c)) size += ShortEscape(c) ? 1 : 5;
  char* p = Extend(out, size);
  *p++ = '"';
  for (char c : text) {
    if (!NeedsEscape(c)) {
      *p++ = c;
      continue;
    }
    *p++ = '\\';
    if (const char e = ShortEscape(c)) {
      *p++ = e;
      continue;
    }
    *p++ = 'u';
    *p++ = '0';
    *p++ = '0';
    *p++ = kDigits[(c >> 4) & 15];
    *p++ = kDigits[c & 15];
  }
  *p = '"';
}

void AppendDecimal(std::string& out, std::int64_t value) { AppendInteger(out, value); }
void AppendDecimal(std::string& out, std::uint64_t value) { AppendInteger(out, value); }

std::string Base64(std::span<const std::uint8_t> bytes) {
  std::string out;
  AppendBase64(out, bytes);
  return out;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  AppendHex(out, bytes);
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

}  // namespace quorlin::tx
