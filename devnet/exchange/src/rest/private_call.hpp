#pragma once
// The token of a private call: the `Authorization` header, else the `authorization` or `auth`
// parameter, valid for the account the call names.
#include <optional>
#include <string>

#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"

namespace qdx {

// Nothing when the call carries a valid token for `account`, else the refusal to answer with.
// Reads also take the account's read-only tokens; writes never do.
inline std::optional<RestAnswer> tokenRefusal(const AuthGate& auth, const Params& params,
                                              const std::string& header_token, int64_t account, bool read) {
  std::string t = header_token;
  if (t.empty()) t = params.get("authorization").value_or(params.get("auth").value_or(""));
  if (t.empty()) return errorAnswer(400, kInvalidAuth, "invalid auth: no token");
  const AuthCheck checked = read ? auth.checkRead(t, account) : auth.check(t, account);
  if (checked.failure) return errorAnswer(400, checked.failure->code, checked.failure->message);
  return std::nullopt;
}

}  // namespace qdx
