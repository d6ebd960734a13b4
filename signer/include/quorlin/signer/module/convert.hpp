// The page's plain arguments turned into the exact integers and texts a transaction
// carries. Values that would only fit by dropping bits, or that a JavaScript number
// cannot hold exactly, are refused rather than narrowed: a signed order must carry the
// price that was typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorlin/signer/module/value.hpp"

namespace quorlin::module {

// Largest integer a page number holds exactly (2^53 - 1).
inline constexpr std::int64_t kMaxSafeInteger = (std::int64_t{1} << 53) - 1;
// An order expiry of -1 means 28 days from the call.
inline constexpr std::int64_t kDefaultOrderExpiryMs = 2'419'200'000;

// Decimal text: an optional sign and digits only, within the signed 64-bit range.
std::optional<std::int64_t> ParseInt64(std::string_view text);

// Reads the page's arguments in order, appending the converted ones; stops at the
// first failure, whose text is kept.
class Converter {
 public:
  explicit Converter(std::span<const Value> args) : args_(args) { out_.reserve(args.size()); }

  bool ok() const { return !error_; }
  const std::string& error() const { return *error_; }
  std::vector<Value>& out() { return out_; }
  std::size_t consumed() const { return next_; }
  std::size_t available() const { return args_.size(); }

  // A number (truncated toward zero, NaN as 0), a boolean, or a decimal text, kept only
  // when it lies in [lo, hi].
  std::optional<std::int64_t> Number(std::string_view name, std::int64_t lo, std::int64_t hi);
  std::optional<std::int64_t> Int64(std::string_view name) { return Number(name, -kMaxSafeInteger, kMaxSafeInteger); }
  std::optional<std::int64_t> U8(std::string_view name) { return Number(name, 0, 0xFF); }
  std::optional<std::int64_t> U16(std::string_view name) { return Number(name, 0, 0xFFFF); }
  std::optional<std::int64_t> S16(std::string_view name) { return Number(name, -0x8000, 0x7FFF); }
  std::optional<std::int64_t> U32(std::string_view name) { return Number(name, 0, 0xFFFFFFFFLL); }
  // A decimal text of the signed 64-bit range (a page number is accepted too); a text
  // that does not parse fails with "<name> is not an integer".
  std::optional<std::int64_t> TextInteger(std::string_view name, std::int64_t lo = INT64_MIN,
                                          std::int64_t hi = INT64_MAX);
  // A decimal text of any length whose value must be an unsigned 64-bit amount.
  std::optional<std::int64_t> BigAmount(std::string_view name);
  std::optional<std::string> Text(std::string_view name);
  // A wallet signature gets "0x" in front when it lacks one.
  std::optional<std::string> WalletSignature(std::string_view name);
  // The first 32 elements of an array as bytes; anything but an array gives 32 zeros.
  std::optional<std::string> Memo(std::string_view name);

  void Fail(std::string text) {
    if (!error_) error_ = std::move(text);
  }

 private:
  const Value* Next(std::string_view name);
  std::optional<std::int64_t> Keep(std::optional<std::int64_t> v);

  std::span<const Value> args_;
  std::size_t next_ = 0;
  std::vector<Value> out_;
  std::optional<std::string> error_;
};

}  // namespace quorlin::module
