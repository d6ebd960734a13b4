/*
 * Converts lists of tagged values to and from a flat byte form: a tag byte, then eight bytes for a
 * number or integer, or a 32-bit count followed by text bytes or nested values. DecodeValues hands
 * one Reader cursor down through ReadValue, which recurses for arrays, and WriteValue produces the
 * same layout for EncodeValues. A change to a tag's payload must therefore be made in both
 * ReadValue and WriteValue. There is no leading count for the whole list; it ends where the bytes
 * end.
 */
#include "quorlin/signer/module/value.hpp"

#include <bit>
#include <cstring>

#include "platform/wipe.hpp"

namespace quorlin::module {
namespace {

// Top-level values are read at depth 0 and an array is refused at depth 4, so arrays nest at most
// four deep and input cannot drive the recursion further.
constexpr int kMaxDepth = 4;
// Enough for every call but a grouped order, so decoding does not regrow the list.
constexpr std::size_t kUsualArguments = 16;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Done() const { return at_ == bytes_.size(); }
  bool Byte(std::uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = bytes_[at_++];
    return true;
  }
  bool Fixed(void* out, std::size_t n) {
    // at_ never passes the size, so this subtraction cannot wrap, whereas at_ + n could for a
    // large n.
    if (bytes_.size() - at_ < n) return false;
    std::memcpy(out, bytes_.data() + at_, n);  // the encoding is little-endian, as is wasm
    at_ += n;
    return true;
  }
  bool Text(std::string& out, std::uint32_t n) {
    if (bytes_.size() - at_ < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return true;
  }
  std::size_t Remaining() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

bool ReadValue(Reader& r, Value& v, int depth) {
  std::uint8_t tag;
  if (!r.Byte(tag) || tag > static_cast<std::uint8_t>(Tag::Other)) return false;
  v.tag = static_cast<Tag>(tag);
  switch (v.tag) {
    case Tag::Number:
      return r.Fixed(&v.number, 8);
    case Tag::Int64:
      return r.Fixed(&v.integer, 8);
    case Tag::String: {
      std::uint32_t n;
      return r.Fixed(&n, 4) && r.Text(v.text, n);
    }
    case Tag::Array: {
      std::uint32_t n;
      // Every element takes at least one byte, which bounds the reservation.
      if (depth >= kMaxDepth || !r.Fixed(&n, 4) || n > r.Remaining()) return false;
      v.items.resize(n);
      for (auto& item : v.items)
        if (!ReadValue(r, item, depth + 1)) return false;
      return true;
    }
    // The remaining tags are complete with the tag byte alone.
    default:
      return true;
  }
}

void Append(std::vector<std::uint8_t>& out, const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

void WriteValue(std::vector<std::uint8_t>& out, const Value& v) {
  out.push_back(static_cast<std::uint8_t>(v.tag));
  switch (v.tag) {
    case Tag::Number:
      Append(out, &v.number, 8);
      break;
    case Tag::Int64:
      Append(out, &v.integer, 8);
      break;
    case Tag::String: {
      const auto n = static_cast<std::uint32_t>(v.text.size());
      Append(out, &n, 4);
      Append(out, v.text.data(), v.text.size());
      break;
    }
    case Tag::Array: {
      const auto n = static_cast<std::uint32_t>(v.items.size());
      Append(out, &n, 4);
      for (const auto& item : v.items) WriteValue(out, item);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Empty input gives an empty list; one bad value fails the whole call and the values read before
// it are dropped.
crypto::Result<std::vector<Value>> DecodeValues(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  std::vector<Value> values;
  values.reserve(kUsualArguments);
  while (!r.Done()) {
    Value v;
    if (!ReadValue(r, v, 0)) return crypto::Error{"malformed arguments"};
    values.push_back(std::move(v));
  }
  return values;
}

// Adds to whatever out already holds. The reserve is only a hint: text and arrays may need more,
// and the vector then grows as usual.
void EncodeValues(std::span<const Value> values, std::vector<std::uint8_t>& out) {
  out.reserve(out.size() + values.size() * 9);  // a tag and eight bytes for most values
  for (const auto& v : values) WriteValue(out, v);
}

std::vector<std::uint8_t> EncodeValues(std::span<const Value> values) {
  std::vector<std::uint8_t> out;
  EncodeValues(values, out);
  return out;
}

void WipeValues(std::span<Value> values) {
  for (Value& v : values) {
    crypto::SecureWipe(v.text.data(), v.text.size());
    WipeValues(v.items);
  }
}

}  // namespace quorlin::module
