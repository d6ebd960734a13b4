/*
 * Serves an account's settings: read-only tokens, maker-only keys, and its name and description.
 * `answer` first turns away transactions that carry a read-only token and lets others pass with an
 * empty result, so it has to be asked before `AccountAnswers::answer`, which sends them without
 * looking at the token. Metadata reads need no token, and metadata writes check a pair of
 * accounts. The remaining operations share one lookup of `account_index` and one token check, and
 * their branches rely on both having passed.
 */
#include "rest/account_settings.hpp"

#include <algorithm>
#include <charconv>

#include "accounts/fee_tiers.hpp"

namespace qdx {

namespace {

// Keys in slots below 4 cannot be marked maker-only.
constexpr int kMinUserKey = 4, kMaxUserKey = 254;
// These limits count bytes, not characters, so a letter that takes two bytes in UTF-8 counts
// twice.
constexpr size_t kMaxNameLength = 100, kMaxDescriptionLength = 1000;
// The client counts a token's days from its own clock; allow it to run a little ahead.
constexpr int64_t kExpirySlackS = 60;

// For "  ab " the first kept position is 2 and the last is 3, so two characters are taken. Blank
// text must return early, because `substr` throws when it starts at `npos`.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

RestAnswer ok(const Json& body) { return {200, toText(body)}; }
RestAnswer invalid(const std::string& what) { return errorAnswer(400, kInvalidParam, "invalid parameter: " + what); }

// Only reading scopes ("read.*", "read.orders", ...), comma-separated.
bool readScopesOnly(const std::string& scopes) {
  // The loop also runs when `start` equals the size, so an empty list or a trailing comma produces
  // an empty scope and is refused. After the last scope `start` is one past the size, which ends
  // it.
  size_t start = 0;
  while (start <= scopes.size()) {
    const size_t end = std::min(scopes.find(',', start), scopes.size());
    const std::string scope = trimmed(scopes.substr(start, end - start));
    // The length test refuses a bare "read." with nothing after the dot.
    if (scope.size() <= 5 || scope.compare(0, 5, "read.") != 0) return false;
    start = end + 1;
  }
  return true;
}

Json metadataOf(const Account& a) {
  Json m = Catalog::instance().emptyAnswer("AccountMetadata");
  m["account_index"] = a.index;
  m["name"] = a.name;
  m["description"] = a.description;
  m["can_invite"] = false;
  m["referral_points_percentage"] = "0";
  m["can_rfq"] = true;
  m["can_rfq_market_ids"] = Json::array();
  m["created_at"] = a.created_ms / 1000;
  m["metadata"] = Json{{"color", nullptr}};
  return m;
}

}  // namespace

bool AccountSettings::serves(const std::string& operation) {
  return operation == "tokensCreate" || operation == "tokensRevoke" || operation == "setMakerOnlyApiKeys" ||
         operation == "setAccountMetadata";
}

std::optional<RestAnswer> AccountSettings::answer(const OperationEntry& op, const Params& params,
                                                  const std::string& header_token, int64_t now_ms) {
  const std::string& name = op.name;
  // The parameters stand in for the token only when the header gave none.
  std::string token = header_token;
  if (token.empty()) token = params.get("authorization").value_or(params.get("auth").value_or(""));

  // A read-only token never carries a write: the key's signature alone would be enough
  // for the exchange, so the token marks the caller as one that may only read.
  if (name == "sendTx" || name == "sendTxBatch") {
    if (looksReadOnly(token)) return errorAnswer(400, kInvalidAuth, "invalid auth: read-only token");
    return std::nullopt;
  }
  const bool reads = name == "tokens" || name == "getMakerOnlyApiKeys";
  // `serves` does not name the two reads or `accountMetadata`, so they are let through separately.
  // A new operation must be admitted here too, or its branch is never reached.
  if (!reads && !serves(name) && name != "accountMetadata") return std::nullopt;

  if (name == "accountMetadata") {
    const std::string by = params.get("by").value_or("");
    // A bad `by`, a malformed value and an unknown account all leave this empty and share the
    // not-found reply.
    std::vector<const Account*> list;
    if (by == "index") {
      auto index = toInt(params.get("value"));
      if (const Account* a = index ? accounts_.byIndex(*index) : nullptr) list.push_back(a);
    } else if (by == "l1_address" && isL1Address(params.get("value").value_or(""))) {
      for (const Account* a : accounts_.allOf(*params.get("value"), now_ms)) list.push_back(a);
    }
    if (list.empty()) return errorAnswer(400, kAccountNotFound, "account not found");
    Json out = Json::array();
    for (const Account* a : list) out.push_back(metadataOf(*a));
    return ok(Json{{"code", kCodeOk}, {"account_metadatas", out}, {"next_cursor", nullptr}});
  }

  if (name == "setAccountMetadata") {
    auto master_index = toInt(params.get("master_account_index"));
    auto target_index = toInt(params.get("target_account_index"));
    Account* master = master_index ? accounts_.byIndex(*master_index) : nullptr;
    Account* target = target_index ? accounts_.byIndex(*target_index) : nullptr;
    if (!master || !target) return errorAnswer(400, kAccountNotFound, "account not found");
    // The master must be of type 0, and the target must be the master itself or have the same
    // owner.
    if (master->account_type != 0 || !(target == master || sameOwner(*target, *master)))
      return errorAnswer(400, kInvalidMasterAccountIndex, "invalid master account index");
    // The wallet's token for the master or for the account being named.
    if (auth_.check(token, master->index).failure && auth_.check(token, target->index).failure)
      return errorAnswer(400, kInvalidAuth, "invalid auth");
    const Json meta = Json::parse(params.get("metadata").value_or(""), nullptr, false);
    if (!meta.is_object()) return invalid("metadata");
    // A missing field counts as an empty string, so sending only a description also clears the
    // name. A null or a number is refused.
    const Json n = meta.value("name", Json("")), d = meta.value("description", Json(""));
    if (!n.is_string() || !d.is_string()) return invalid("metadata");
    if (n.get<std::string>().size() > kMaxNameLength || d.get<std::string>().size() > kMaxDescriptionLength)
      return errorAnswer(400, kInputIsTooLong, "input is too long");
    // Both fields are written only after all checks, so a refused request changes neither.
    target->name = n.get<std::string>();
    target->description = d.get<std::string>();
    return ok(Json{{"code", kCodeOk}});
  }

  auto index = toInt(params.get("account_index"));
  Account* a = index ? accounts_.byIndex(*index) : nullptr;
  if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
  // The two reads also accept a read-only token; the writes go through the stricter `check`.
  const AuthCheck checked = reads ? auth_.checkRead(token, a->index) : auth_.check(token, a->index);
  // Tested ahead of the check's result so that a missing token gets its own message.
  if (token.empty()) return errorAnswer(400, kInvalidAuth, "invalid auth: no token");
  if (checked.failure) return errorAnswer(400, checked.failure->code, checked.failure->message);

  if (name == "tokens") {
    Json list = Json::array();
    for (const ReadOnlyToken* t : tokens_.of(a->index)) list.push_back(t->json(false));
    return ok(Json{{"code", kCodeOk}, {"api_tokens", list}});
  }
  if (name == "tokensCreate") {
    const std::string label = trimmed(params.get("name").value_or(""));
    if (label.empty()) return invalid("name");
    if (label.size() > kMaxNameLength) return errorAnswer(400, kInputIsTooLong, "input is too long");
    const auto expiry = toInt(params.get("expiry"));
    const int64_t now_s = now_ms / 1000;
    // Expiry is in seconds and must lie in the future: at 1000999 ms the current second is 1000,
    // so 1000 is refused and 1001 accepted.
    if (!expiry || *expiry <= now_s || *expiry > now_s + kMaxTokenLifetimeS + kExpirySlackS) return invalid("expiry");
    const std::string access = params.get("sub_account_access").value_or("");
    if (access != "true" && access != "false") return invalid("sub_account_access");
    // The default applies only when the parameter is absent; a supplied but empty list fails the
    // test below.
    std::string scopes = params.get("scopes").value_or("read.*");
    if (!readScopesOnly(scopes)) return invalid("scopes");
    const ReadOnlyToken& t = tokens_.create(a->index, label, *expiry, access == "true", std::move(scopes));
    Json body = t.json(true);
    body["code"] = kCodeOk;
    return ok(body);
  }
  if (name == "tokensRevoke") {
    auto id = toInt(params.get("token_id"));
    const ReadOnlyToken* t = id ? tokens_.revoke(a->index, *id) : nullptr;
    if (!t) return invalid("token_id");
    return ok(Json{{"code", kCodeOk}, {"token_id", t->id}, {"revoked", true}});
  }
  // Answered before the tier test, so accounts of any tier can read their list.
  if (name == "getMakerOnlyApiKeys") return ok(Json{{"code", kCodeOk}, {"api_key_indexes", a->maker_only_keys}});

  // setMakerOnlyApiKeys: premium accounts mark their registered user keys.
  if (feeTierKind(a->fee_tier) != "premium") return errorAnswer(400, kEncourageToPremium, "encourage to premium");
  const Json list = Json::parse(params.get("api_key_indexes").value_or(""), nullptr, false);
  if (!list.is_array()) return invalid("api_key_indexes");
  // Slots are gathered apart from the account, so a bad entry leaves the stored list as it was.
  std::vector<int> slots;
  for (const Json& x : list) {
    if (!x.is_number_integer()) return invalid("api_key_indexes");
    // A number past int64 turns negative here and is then refused by the lower bound.
    const int64_t slot = x.get<int64_t>();
    if (slot < kMinUserKey || slot > kMaxUserKey) return errorAnswer(400, kInvalidApiKeyIndex, "invalid api key index");
    // The cast loses nothing because the range test has already passed.
    if (!a->key(uint8_t(slot))) return errorAnswer(400, kApiKeyNotFound, "api key not found");
    slots.push_back(int(slot));
  }
  // `unique` removes only neighbouring duplicates, so sorting must come first: 7, 5, 7 becomes 5,
  // 7, 7 and then 5, 7.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  // The new list replaces the old one, so an empty array unmarks all keys.
  a->maker_only_keys = std::move(slots);
  return ok(Json{{"code", kCodeOk}});
}

}  // namespace qdx
