// The two walks over a function's field list. Each published function lists its fields
// once, as calls on a walk W (name, rule, destination); the call-time walk converts the
// page's arguments by the rule, the run-time walk replays the converted values into the
// same destinations. So conversion and use cannot drift apart, and a value that is not
// there fails the call with a clear error instead of reading as 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quorlin/signer/keys/clock.hpp"
#include "quorlin/signer/module/convert.hpp"

namespace quorlin::module {

// Call time: the page's values through the conversion rules. Each converted value is
// also stored in its destination, so a count read earlier can steer the fields after it.
class ConvertWalk {
 public:
  explicit ConvertWalk(Converter& c) : c_(c) {}

  template <class T>
  void Int64(std::string_view name, T& to) {
    Store(c_.Int64(name), to);
  }
  template <class T>
  void U8(std::string_view name, T& to) {
    Store(c_.U8(name), to);
  }
  template <class T>
  void U16(std::string_view name, T& to) {
    Store(c_.U16(name), to);
  }
  template <class T>
  void S16(std::string_view name, T& to) {
    Store(c_.S16(name), to);
  }
  template <class T>
  void U32(std::string_view name, T& to) {
    Store(c_.U32(name), to);
  }
  template <class T>
  void TextInteger(std::string_view name, T& to) {
    Store(c_.TextInteger(name), to);
  }
  // A text integer narrowed to 32 bits.
  template <class T>
  void TextPrice(std::string_view name, T& to) {
    Store(c_.TextInteger(name, 0, 0xFFFFFFFFLL), to);
  }
  template <class T>
  void BigAmount(std::string_view name, T& to) {
    Store(c_.BigAmount(name), to);
  }
  // -1 means 28 days from the call; the replay then sees the time itself.
  void OrderExpiry(std::string_view name, std::int64_t& to) {
    auto expiry = c_.Int64(name);
    if (expiry && *expiry == -1) *expiry = c_.out().back().integer = keys::NowMillis() + kDefaultOrderExpiryMs;
    Store(expiry, to);
  }
  void Text(std::string_view name, std::string& to) { Store(c_.Text(name), to); }
  void WalletSignature(std::string_view name, std::string& to) { Store(c_.WalletSignature(name), to); }
  // The seed loses one leading "0x".
  void Seed(std::string_view name, std::string& to) {
    auto seed = c_.Text(name);
    if (seed && seed->rfind("0x", 0) == 0) {
      seed->erase(0, 2);
      c_.out().back().text.erase(0, 2);
    }
    Store(seed, to);
  }
  template <std::size_t N>
  void Memo(std::string_view name, std::array<std::uint8_t, N>& to) {
    if (auto memo = c_.Memo(name))
      for (std::size_t i = 0; i < N && i < memo->size(); ++i) to[i] = static_cast<std::uint8_t>((*memo)[i]);
  }

  bool ok() const { return c_.ok(); }

 private:
  template <class V, class T>
  static void Store(const std::optional<V>& v, T& to) {
    if (v) to = static_cast<T>(*v);
  }

  Converter& c_;
};

// Run time: the converted values, in the order the call-time walk made them.
class ReplayWalk {
 public:
  explicit ReplayWalk(std::span<const Value> values) : values_(values) {}

  template <class T>
  void Int64(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void U8(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void U16(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void S16(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void U32(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void TextInteger(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void TextPrice(std::string_view name, T& to) {
    Integer(name, to);
  }
  template <class T>
  void BigAmount(std::string_view name, T& to) {
    Integer(name, to);
  }
  void OrderExpiry(std::string_view name, std::int64_t& to) { Integer(name, to); }
  void Text(std::string_view name, std::string& to) { String(name, to); }
  void WalletSignature(std::string_view name, std::string& to) { String(name, to); }
  void Seed(std::string_view name, std::string& to) { String(name, to); }
  template <std::size_t N>
  void Memo(std::string_view name, std::array<std::uint8_t, N>& to) {
    if (const Value* v = Next(name, Tag::String)) {
      if (v->text.size() != N) return Fail(std::string(name) + " is malformed");
      for (std::size_t i = 0; i < N; ++i) to[i] = static_cast<std::uint8_t>(v->text[i]);
    }
  }

  bool ok() const { return !error_; }
  const std::string& error() const { return *error_; }
  // After the last field: every value must have been used.
  bool Finish() {
    if (ok() && at_ != values_.size()) Fail("too many arguments");
    return ok();
  }

 private:
  const Value* Next(std::string_view name, Tag tag) {
    if (error_) return nullptr;
    if (at_ >= values_.size() || values_[at_].tag != tag) {
      Fail(std::string(name) + " is missing");
      return nullptr;
    }
    return &values_[at_++];
  }
  template <class T>
  void Integer(std::string_view name, T& to) {
    if (const Value* v = Next(name, Tag::Int64)) to = static_cast<T>(v->integer);
  }
  void String(std::string_view name, std::string& to) {
    if (const Value* v = Next(name, Tag::String)) to = v->text;
  }
  void Fail(std::string text) {
    if (!error_) error_ = std::move(text);
  }

  std::span<const Value> values_;
  std::size_t at_ = 0;
  std::optional<std::string> error_;
};

}  // namespace quorlin::module
