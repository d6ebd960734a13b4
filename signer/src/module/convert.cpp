/*
 * Converts loosely typed call arguments into checked integers and texts. A Converter takes the
 * arguments in order, and each successful conversion also appends its value to the output that
 * ReplayWalk later reads in the same order. The first failure stops the rest, because Next hands
 * out nothing once an error is set. Numbers, booleans and decimal strings have separate rules, so
 * the method chosen for a field decides which forms it accepts.
 */
#include "quorlin/signer/module/convert.hpp"

#include <cmath>

namespace quorlin::module {
namespace {

std::string Named(std::string_view name, std::string_view what) { return std::string(name) + " " + std::string(what); }

// Splits "[+-]digits"; false when anything else is present.
bool SplitDecimal(std::string_view text, bool& negative, std::string_view& digits) {
  negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  digits = text;
  return true;
}

}  // namespace

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  bool negative;
  std::string_view digits;
  if (!SplitDecimal(text, negative, digits)) return std::nullopt;
  // Accumulate the magnitude unsigned; the negative range reaches one further.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t v = 0;
  for (char c : digits) {
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. With limit 9223372036854775807 and v at
    // 922337203685477580, a next digit of 7 passes, but 8 lowers the bound to 922337203685477579
    // and is refused.
    if (v > (limit - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  // Subtracting in unsigned arithmetic keeps the lowest value valid: a magnitude of 2^63 cannot be
  // negated as a signed number.
  return negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
}

const Value* Converter::Next(std::string_view name) {
  if (error_) return nullptr;
  if (next_ >= args_.size()) {
    Fail(Named(name, "is missing"));
    return nullptr;
  }
  return &args_[next_++];
}

std::optional<std::int64_t> Converter::Keep(std::optional<std::int64_t> v) {
  if (v) out_.push_back(Value::Integer(*v));
  return v;
}

// Doubles lose their fraction toward zero, so 3.9 becomes 3 and -3.9 becomes -3, and NaN becomes
// 0. Booleans count as 1 and 0, and strings must be whole decimal integers.
std::optional<std::int64_t> Converter::Number(std::string_view name, std::int64_t lo, std::int64_t hi) {
  const Value* v = Next(name);
  if (!v) return std::nullopt;
  std::optional<std::int64_t> n;
  switch (v->tag) {
    case Tag::Number: {
      const double x = std::isnan(v->number) ? 0.0 : std::trunc(v->number);
      // Runs before the cast, since casting a double beyond the int64 range is undefined. Infinity
      // fails here too.
      if (!(std::fabs(x) <= static_cast<double>(kMaxSafeInteger))) {
        Fail(Named(name, "is out of range"));
        return std::nullopt;
      }
      n = static_cast<std::int64_t>(x);
      break;
    }
    case Tag::True:
    case Tag::False:
      n = v->tag == Tag::True ? 1 : 0;
      break;
    case Tag::Int64:
      n = v->integer;
      break;
    case Tag::String:
      n = ParseInt64(v->text);
      if (!n) {
        Fail(Named(name, "is not an integer"));
        return std::nullopt;
      }
      break;
    default:
      Fail(Named(name, "is not a number"));
      return std::nullopt;
  }
  if (*n < lo || *n > hi) {
    Fail(Named(name, "is out of range"));
    return std::nullopt;
  }
  return Keep(n);
}

std::optional<std::int64_t> Converter::TextInteger(std::string_view name, std::int64_t lo, std::int64_t hi) {
  const Value* v = Next(name);
  if (!v) return std::nullopt;
  if (v->tag == Tag::Number || v->tag == Tag::Int64) {
    // Stepping back lets Number read the same argument again. Its bounds are cut to the safe
    // integer range, whereas a string may use all of lo to hi.
    --next_;  // a page number in a text slot follows the number rules
    return Number(name, std::max(lo, -kMaxSafeInteger), std::min(hi, kMaxSafeInteger));
  }
  const auto n = v->tag == Tag::String ? ParseInt64(v->text) : std::nullopt;
  if (!n) {
    Fail(Named(name, "is not an integer"));
    return std::nullopt;
  }
  if (*n < lo || *n > hi) {
    Fail(Named(name, "is out of range"));
    return std::nullopt;
  }
  return Keep(n);
}

// Strings may reach 18446744073709551615, which is kept as the int64 -1 with the same bits. "-0"
// passes as 0, but "-1" is out of range.
std::optional<std::int64_t> Converter::BigAmount(std::string_view name) {
  const Value* v = Next(name);
  if (!v) return std::nullopt;
  if (v->tag == Tag::Number || v->tag == Tag::Int64) {
    --next_;
    return Number(name, 0, kMaxSafeInteger);
  }
  bool negative = false;
  std::string_view digits;
  if (v->tag != Tag::String || !SplitDecimal(v->text, negative, digits)) {
    Fail(Named(name, "is not an integer"));
    return std::nullopt;
  }
  // The amount is unsigned: a sign or bits beyond 64 would sign another amount.
  std::uint64_t n = 0;
  for (char c : digits) {
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    if (n > (UINT64_MAX - d) / 10) {
      Fail(Named(name, "is out of range"));
      return std::nullopt;
    }
    n = n * 10 + d;
  }
  if (negative && n != 0) {
    Fail(Named(name, "is out of range"));
    return std::nullopt;
  }
  return Keep(static_cast<std::int64_t>(n));  // the bit pattern of the unsigned amount
}

std::optional<std::string> Converter::Text(std::string_view name) {
  const Value* v = Next(name);
  if (!v) return std::nullopt;
  if (v->tag != Tag::String) {
    Fail(Named(name, "is not a text"));
    return std::nullopt;
  }
  out_.push_back(Value::Text(v->text));
  return v->text;
}

std::optional<std::string> Converter::WalletSignature(std::string_view name) {
  auto text = Text(name);
  if (!text) return std::nullopt;
  if (text->rfind("0x", 0) != 0) {
    *text = "0x" + *text;
    // Text has already stored the value, so the stored copy needs the prefix too, or the replay
    // would see a different signature.
    out_.back().text = *text;
  }
  return text;
}

// The memo is 32 raw bytes. An array of three bytes is padded with 29 zeros, entries after the
// 32nd are not read, and an argument that is not an array gives all zeros.
std::optional<std::string> Converter::Memo(std::string_view name) {
  const Value* v = Next(name);
  if (!v) return std::nullopt;
  std::string memo(32, '\0');
  if (v->tag == Tag::Array) {
    for (std::size_t i = 0; i < v->items.size() && i < memo.size(); ++i) {
      // A separate one-item converter checks each byte, so the elements do not land in this
      // converter's output; the memo is stored there as a single text.
      Converter element({&v->items[i], 1});
      const auto byte = element.U8(name);
      if (!byte) {
        Fail(element.error());
        return std::nullopt;
      }
      memo[i] = static_cast<char>(*byte);
    }
  }
  out_.push_back(Value::Text(memo));
  return memo;
}

}  // namespace quorlin::module
