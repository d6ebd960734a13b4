#pragma once
// The authentication token of private calls and channels:
// "deadline:account:slot:signature", the signature made by the key registered at
// that slot over "deadline:account:slot". Tokens are checked, never logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/accounts.hpp"
#include "common/error_codes.hpp"
#include "quorlin/signer/keys/client.hpp"

namespace qdx {

struct AuthFailure {
  int code;
  std::string message;
};

struct AuthCheck {
  std::optional<AuthFailure> failure;
  int64_t account = -1;
};

// Tokens live an hour from when they are made (the signer's lifetime), so the
// deadline tells when; one later than an hour (and a second of clock difference)
// from now was not made by the client.
inline constexpr int64_t kTokenLifetimeS = quorlin::keys::kAuthTokenLifetimeS;
inline constexpr int64_t kTokenClockSkewS = 1;

// A token valid now for `account` (any account when -1). Tokens made at or before
// `revoked_through_s` count as expired (the control port's "expire tokens").
AuthCheck checkAuthToken(std::string_view token, const Accounts& accounts, int64_t now_s, int64_t account,
                         int64_t revoked_through_s);

// The account and key slot a token of that form names (whether or not it is valid now).
std::optional<std::pair<int64_t, int>> tokenKey(std::string_view token);

// The Schnorr check of a signature over a text, as the signer signs plain texts.
bool textSignatureValid(const PublicKey& key, std::string_view text, std::string_view signature_hex);

}  // namespace qdx

namespace qdx {

// The token check with the exchange's clock and the control port's expiry.
class AuthGate {
 public:
  AuthGate(const Accounts& accounts, std::function<int64_t()> clock_ms)
      : accounts_(accounts), clock_ms_(std::move(clock_ms)) {}
  AuthCheck check(std::string_view token, int64_t account) const {
    return checkAuthToken(token, accounts_, clock_ms_() / 1000, account, revoked_through_s_);
  }
  // Reads also take what `grant` admits (the account's read-only tokens); writes never do.
  using ReadGrant = std::function<bool(std::string_view token, int64_t account, int64_t now_s)>;
  void setReadGrant(ReadGrant grant) { read_grant_ = std::move(grant); }
  AuthCheck checkRead(std::string_view token, int64_t account) const {
    if (read_grant_ && read_grant_(token, account, clock_ms_() / 1000)) return AuthCheck{std::nullopt, account};
    return check(token, account);
  }
  // Every token made so far (this second included) stops working; later ones work.
  void expireAll() { revoked_through_s_ = clock_ms_() / 1000; }
  void reset() { revoked_through_s_ = 0; }

 private:
  const Accounts& accounts_;
  std::function<int64_t()> clock_ms_;
  int64_t revoked_through_s_ = 0;
  ReadGrant read_grant_;
};

}  // namespace qdx
