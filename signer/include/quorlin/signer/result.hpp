// Error and Result: how the signer's crypto code reports failures without exceptions
// (the WebAssembly build has none). An error carries the fixed text callers pass on.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quorlin::crypto {

struct Error {
  std::string message;
};

// No error means success.
using Status = std::optional<Error>;

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : v_(std::move(error)) {}  // NOLINT
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// Programming errors the callers never reach: print the text and stop.
[[noreturn]] void Panic(const char* message);

}  // namespace quorlin::crypto
