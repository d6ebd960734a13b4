/*
 * Creates, lists, revokes and checks bearer tokens, held in a map by id. A revoked token stays in
 * the map with its flag set, so listings still show it and `grantsRead` refuses it. Ids count up
 * from 1.
 */
#include "accounts/read_only_tokens.hpp"

#include <cctype>

#include "common/secrets.hpp"

namespace qdx {

namespace {
constexpr std::string_view kPrefix = "ro:";
}

Json ReadOnlyToken::json(bool with_text) const {
  return Json{{"token_id", id},     {"api_token", with_text ? text : ""},
              {"name", name},       {"account_index", account},
              {"expiry", expiry_s}, {"sub_account_access", sub_account_access},
              {"revoked", revoked}, {"scopes", scopes}};
}

// Addresses keep the case in which they were first seen, so they are compared without regard to
// case.
bool sameOwner(const Account& a, const Account& b) {
  if (a.l1_address.size() != b.l1_address.size()) return false;
  for (size_t i = 0; i < a.l1_address.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a.l1_address[i])) !=
        std::tolower(static_cast<unsigned char>(b.l1_address[i])))
      return false;
  return true;
}

bool looksReadOnly(std::string_view token) { return token.substr(0, kPrefix.size()) == kPrefix; }

const ReadOnlyToken& ReadOnlyTokens::create(int64_t account, std::string name, int64_t expiry_s,
                                            bool sub_account_access, std::string scopes) {
  // 24 bytes from the OS: another account's tokens tell nothing of this one.
  std::string text = std::string(kPrefix) + randomHex(24);
  ReadOnlyToken t{next_id_++, std::move(text),    std::move(name), account,
                  expiry_s,   sub_account_access, false,           std::move(scopes)};
  return tokens_[t.id] = std::move(t);
}

std::vector<const ReadOnlyToken*> ReadOnlyTokens::of(int64_t account) const {
  std::vector<const ReadOnlyToken*> out;
  for (const auto& [id, t] : tokens_)
    if (t.account == account) out.push_back(&t);
  return out;
}

const ReadOnlyToken* ReadOnlyTokens::revoke(int64_t account, int64_t id) {
  auto it = tokens_.find(id);
  // A token of another account gets the same answer as an unknown id.
  if (it == tokens_.end() || it->second.account != account) return nullptr;
  it->second.revoked = true;
  // The flag is set before the callback runs, so a check made from inside it already sees the
  // token as revoked.
  if (on_revoke) on_revoke(it->second.text);
  return &it->second;
}

bool ReadOnlyTokens::grantsRead(std::string_view token, int64_t account, int64_t now_s) const {
  if (!looksReadOnly(token)) return false;
  for (const auto& [id, t] : tokens_) {
    // The first token whose text matches decides the outcome; no later one is tried.
    if (!sameSecret(t.text, token)) continue;
    // The expiry second itself is already too late: expiry 500 is refused at 500.
    if (t.revoked || t.expiry_s <= now_s) return false;
    if (t.account == account) return true;
    if (!t.sub_account_access) return false;
    const Account* target = accounts_.byIndex(account);
    const Account* owner = accounts_.byIndex(t.account);
    // Access passes from a main account to its subs only, never from a sub to its main or to a
    // sibling.
    return target && owner && target->account_type == 1 && owner->account_type == 0 && sameOwner(*target, *owner);
  }
  return false;
}

}  // namespace qdx
