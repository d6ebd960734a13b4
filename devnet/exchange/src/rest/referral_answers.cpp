/*
 * Answers the referral operations and holds their state in its members: owned_ maps a main account
 * to its code, uses_ maps a lower-cased wallet address to the code it used, and use_order_ keeps
 * those addresses in order of use. An account first gets a code through create(), may replace it
 * once through update(), and other wallets attach to it through use(). The list operations walk
 * use_order_ and pick the uses whose code matches. Operations on an owned code pass refuseOwner()
 * first, while use() checks a signature and userReferrals() takes only an address.
 */
#include "rest/referral_answers.hpp"

#include <algorithm>
#include <cctype>

#include "common/wire.hpp"
#include "tx/tx_decode.hpp"

namespace qdx {
namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so the char goes through unsigned
  // char first.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// 4 to 14 of A-Z and 0-9, the exchange's rule for a code a user picks.
bool validCode(const std::string& code) {
  return code.size() >= 4 && code.size() <= 14 &&
         std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::string encodeBase64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Three bytes make 24 bits, cut into four groups of six from the top: "Man" becomes "TWFu". The
  // casts to uint8_t keep a char above 127 from spreading its sign bits.
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
  }
  // One byte left over gives two characters and two pads, two bytes give three characters and one
  // pad; "M" becomes "TQ==".
  if (i + 1 == bytes.size()) {
    const uint32_t n = uint8_t(bytes[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// A generated code: eight characters of A-Z and 0-9 from the account index, so runs repeat.
std::string generatedCode(int64_t account, int attempt) {
  // Unsigned arithmetic wraps, which the mixing relies on. attempt shifts the starting value, so
  // create() can draw another code for the same account after a clash. The alphabet has 36
  // characters, matching the modulus, and the result passes validCode().
  uint64_t x =
      uint64_t(account) * 0x9E3779B97F4A7C15ULL + uint64_t(attempt) * 0xBF58476D1CE4E5B9ULL + 0x94D049BB133111EBULL;
  std::string code;
  for (int i = 0; i < 8; ++i) {
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ULL;
    code += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[x % 36];
  }
  return code;
}

RestAnswer ok(const Json& body) {
  Json out{{"code", kCodeOk}};
  out.update(body);
  return {200, toText(out)};
}

}  // namespace

bool ReferralAnswers::serves(const std::string& operation) {
  return operation == "referralGet" || operation == "referralCreate" || operation == "referralUpdate" ||
         operation == "referralUse" || operation == "referralUserReferrals" || operation == "referralPoints";
}

std::string ReferralAnswers::useSignature(const std::string& l1_address, const std::string& code,
                                          const std::string& key) {
  // use() decodes this and compares it with the same three parts in the same order; changing one
  // side alone makes every use fail. The address counts letter for letter here.
  return encodeBase64(l1_address + code + key);
}

std::optional<RestAnswer> ReferralAnswers::answer(const OperationEntry& op, const Params& params,
                                                  const std::string& authorization, int64_t now_ms) {
  if (!serves(op.name)) return std::nullopt;
  std::string token = authorization;
  if (token.empty()) token = params.get("authorization").value_or(params.get("auth").value_or(""));
  if (op.name == "referralGet") return get(params, token, now_ms);
  if (op.name == "referralCreate") return create(params, token, now_ms);
  if (op.name == "referralUpdate") return update(params, token, now_ms);
  if (op.name == "referralUse") return use(params, now_ms);
  if (op.name == "referralUserReferrals") return userReferrals(params, now_ms);
  // The last case has no test of its own: an operation added to serves() needs a branch above, or
  // it would be answered as points.
  return points(params, token, now_ms);
}

std::optional<RestAnswer> ReferralAnswers::refuseOwner(const Params& params, const std::string& token,
                                                       int64_t& account) {
  // account is written only when nothing is refused. The token is checked against the index before
  // the account is looked up, so an unknown account is reported only to a caller whose token
  // passes.
  const auto index = toInt(params.get("account_index"));
  if (!index) return errorAnswer(400, kInvalidParam, "invalid param: account_index");
  const AuthCheck check = auth_.check(token, *index);
  if (check.failure) return errorAnswer(400, check.failure->code, check.failure->message);
  const Account* a = accounts_.byIndex(*index);
  if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
  if (a->account_type != 0) return errorAnswer(400, kReferralOnlyMainAccount, "referral only main account");
  account = *index;
  return std::nullopt;
}

// A linear search with exact case. At most one account can match, because create() and update()
// both ask here before they store a code.
std::optional<int64_t> ReferralAnswers::ownerOf(const std::string& code) const {
  for (const auto& [account, owned] : owned_)
    if (owned.code == code) return account;
  return std::nullopt;
}

RestAnswer ReferralAnswers::get(const Params& params, const std::string& token, int64_t) {
  int64_t account = 0;
  if (auto refused = refuseOwner(params, token, account)) return *refused;
  auto it = owned_.find(account);
  if (it == owned_.end()) return errorAnswer(400, kNotFound, "not found");
  return ok({{"referral_code", it->second.code}, {"remaining_usage", 100}});
}

RestAnswer ReferralAnswers::create(const Params& params, const std::string& token, int64_t) {
  int64_t account = 0;
  if (auto refused = refuseOwner(params, token, account)) return *refused;
  if (owned_.count(account)) return errorAnswer(400, kReferralCodeAlreadyExists, "referral code already exists");
  std::string code;
  // The empty code forces a first draw; each later draw follows a clash with a code in use and
  // raises attempt.
  for (int attempt = 0; code.empty() || ownerOf(code); ++attempt) code = generatedCode(account, attempt);
  owned_[account] = Owned{code, false};
  return ok({{"referral_code", code}, {"remaining_usage", 100}});
}

RestAnswer ReferralAnswers::update(const Params& params, const std::string& token, int64_t) {
  int64_t account = 0;
  if (auto refused = refuseOwner(params, token, account)) return *refused;
  auto it = owned_.find(account);
  if (it == owned_.end()) return errorAnswer(400, kNotFound, "not found");
  const std::string code = params.get("new_referral_code").value_or("");
  if (!validCode(code))
    return errorAnswer(
        400, kReferralCodeInvalidDescriptive,
        "Referral code must be 4-14 characters and contain only uppercase letters (A-Z) and numbers (0-9)");
  if (it->second.renamed) return errorAnswer(400, kReferralCodeAlreadyUpdated, "referral code already updated");
  // An account may send the code it already holds; only another holder blocks it.
  if (auto holder = ownerOf(code); holder && *holder != account)
    return errorAnswer(400, kReferralCodeAlreadyExists, "referral code already exists");
  it->second = Owned{code, true};
  return ok({{"success", true}});
}

RestAnswer ReferralAnswers::use(const Params& params, int64_t now_ms) {
  const std::string address = params.get("l1_address").value_or("");
  const std::string code = params.get("referral_code").value_or("");
  if (!isL1Address(address)) return errorAnswer(400, kInvalidAccountL1Address, "invalid account l1 address");
  if (code.empty()) return errorAnswer(400, kReferralCodeRequired, "referral code required");
  const auto sent = decodeBase64(params.get("signature").value_or(""));
  // The signature covers address and code exactly as sent, so the comparison uses the address
  // before any lower-casing.
  if (!sent || *sent != address + code + request_key_) return errorAnswer(400, kInvalidSignature, "invalid signature");
  const auto owner = ownerOf(code);
  if (!owner) return errorAnswer(400, kNotFound, "not found");
  const Account* referrer = accounts_.byIndex(*owner);
  if (referrer && lower(referrer->l1_address) == lower(address))
    return errorAnswer(400, kReferralCannotUseOwnCode, "referral cannot use own code");
  // Lower case makes one wallet one key, so the same address in other letter case cannot use a
  // second code.
  const std::string key = lower(address);
  if (uses_.count(key)) return errorAnswer(400, kReferralCodeAlreadyUsed, "referral code already used");
  uses_[key] = Use{address,
                   code,
                   params.get("discord").value_or(""),
                   params.get("telegram").value_or(""),
                   params.get("x").value_or(""),
                   now_ms};
  // Both containers must change together: the lists call uses_.at() for the keys in this order,
  // which throws if the entry is missing.
  use_order_.push_back(key);
  return ok(Json::object());
}

std::optional<std::string> ReferralAnswers::usedBy(const std::string& l1_address) const {
  auto it = uses_.find(lower(l1_address));
  if (it == uses_.end()) return std::nullopt;
  return it->second.code;
}

// The referrer's list: every wallet that used one of the codes the address's main account owns,
// paged by position with the cursor {"index": next, "index2": 0} in base64; -1, -1 ends it.
RestAnswer ReferralAnswers::userReferrals(const Params& params, int64_t now_ms) {
  const std::string address = params.get("l1_address").value_or("");
  if (!isL1Address(address)) return errorAnswer(400, kInvalidAccountL1Address, "invalid account l1 address");
  // Stays empty when no main account of the address owns a code, and the guard below then matches
  // no use.
  std::string own;
  for (const Account* a : accounts_.allOf(address, now_ms))
    if (a->account_type == 0)
      if (auto it = owned_.find(a->index); it != owned_.end()) own = it->second.code;
  const int64_t limit = std::clamp<int64_t>(toInt(params.get("limit")).value_or(50), 1, 300);
  int64_t from = 0;
  if (auto cursor = params.get("cursor"); cursor && !cursor->empty()) {
    const auto text = decodeBase64(*cursor);
    // Neither failed decoding nor bad JSON throws; both give a value that is not an object and end
    // as an invalid cursor.
    const Json c = text ? Json::parse(*text, nullptr, false) : Json();
    if (!c.is_object() || !c.contains("index") || !c["index"].is_number_integer())
      return errorAnswer(400, kInvalidCursor, "invalid cursor");
    from = c["index"].get<int64_t>();
  }
  const int64_t since_ms = toInt(params.get("stats_start_timestamp")).value_or(0);
  std::vector<const Use*> mine;
  // Positions in this list serve as page cursors. use() appends at the end, so a new use does not
  // shift positions already handed out.
  for (const auto& key : use_order_)
    if (!own.empty() && uses_.at(key).code == own) mine.push_back(&uses_.at(key));
  Json list = Json::array();
  int64_t i = std::max<int64_t>(from, 0);
  for (; i < int64_t(mine.size()) && int64_t(list.size()) < limit; ++i) {
    const Use& u = *mine[i];
    TradeStats stats;
    // Sums the figures of all accounts of the wallet, passing since_ms on to the source. Without a
    // source the figures keep their defaults.
    if (stats_)
      for (const Account* a : accounts_.allOf(u.l1_address, now_ms)) {
        const TradeStats s = stats_(a->index, since_ms);
        stats.count += s.count;
        stats.volume += s.volume;
      }
    list.push_back({{"l1_address", u.l1_address},
                    {"referral_code", u.code},
                    {"used_at", u.used_ms / 1000},
                    {"tier", ""},
                    {"trade_stats",
                     {{"count", stats.count},
                      {"volume", stats.volume},
                      {"web_count", stats.count},
                      {"web_volume", stats.volume},
                      {"mobile_app_count", 0},
                      {"mobile_app_volume", 0},
                      {"mobile_browser_count", 0},
                      {"mobile_browser_volume", 0}}}});
  }
  // i is now the first position not sent. With 120 uses and limit 50 the pages start at 0, 50 and
  // 100; the third reaches the end and returns -1.
  const bool more = i < int64_t(mine.size());
  const Json next = more ? Json{{"index", i}, {"index2", 0}} : Json{{"index", -1}, {"index2", -1}};
  std::string used;
  if (auto it = uses_.find(lower(address)); it != uses_.end()) used = it->second.code;
  return ok({{"cursor", encodeBase64(toText(next))}, {"used_code", used}, {"referrals", list}});
}

// Points are not earned on this exchange: every referee is listed with none.
RestAnswer ReferralAnswers::points(const Params& params, const std::string& token, int64_t now_ms) {
  int64_t account = 0;
  if (auto refused = refuseOwner(params, token, account)) return *refused;
  Json list = Json::array();
  // An account without a code gets an empty list here, where get() answers not found.
  if (auto it = owned_.find(account); it != owned_.end())
    for (const auto& key : use_order_)
      if (uses_.at(key).code == it->second.code)
        list.push_back({{"l1_address", uses_.at(key).l1_address},
                        {"total_points", 0},
                        {"week_points", 0},
                        {"total_reward_points", 0},
                        {"week_reward_points", 0},
                        {"reward_point_multiplier", 0}});
  (void)now_ms;
  // This answer carries no result code of its own.
  const Json body{{"referrals", list},
                  {"user_total_points", 0},
                  {"user_last_week_points", 0},
                  {"user_total_referral_reward_points", 0},
                  {"user_last_week_referral_reward_points", 0},
                  {"reward_point_multiplier", 0}};
  return {200, toText(body)};
}

}  // namespace qdx
