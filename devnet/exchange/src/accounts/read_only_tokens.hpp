#pragma once
// Read-only tokens: bearer tokens an account issues so that outside programs can read
// its data. They open private reads only; a write or a signed transaction presented
// under one is refused. Token texts are checked, never logged.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/wire.hpp"

namespace qdx {

inline constexpr int64_t kMaxTokenLifetimeS = 3650LL * 86'400;

struct ReadOnlyToken {
  int64_t id = 0;
  std::string text;
  std::string name;
  int64_t account = 0;
  int64_t expiry_s = 0;
  bool sub_account_access = false;
  bool revoked = false;
  std::string scopes;

  // The `ApiToken` model; the token text only when `with_text` (the creation answer).
  Json json(bool with_text) const;
};

// Both accounts belong to one Ethereum address.
bool sameOwner(const Account& a, const Account& b);

// Whether a text has the form of a read-only token (whatever its state).
bool looksReadOnly(std::string_view token);

class ReadOnlyTokens {
 public:
  explicit ReadOnlyTokens(const Accounts& accounts) : accounts_(accounts) {}

  const ReadOnlyToken& create(int64_t account, std::string name, int64_t expiry_s, bool sub_account_access,
                              std::string scopes);
  std::vector<const ReadOnlyToken*> of(int64_t account) const;
  // The token revoked, or nothing when the account holds no such token.
  const ReadOnlyToken* revoke(int64_t account, int64_t id);
  // Hears the text of every token revoked: what it opened is closed.
  std::function<void(const std::string& token)> on_revoke;
  // A live token for `account`: its own, or its master's with sub-account access.
  bool grantsRead(std::string_view token, int64_t account, int64_t now_s) const;

 private:
  const Accounts& accounts_;
  int64_t next_id_ = 1;
  std::map<int64_t, ReadOnlyToken> tokens_;
};

}  // namespace qdx
