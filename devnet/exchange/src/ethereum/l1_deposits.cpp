/*
 * Decodes `eth_getLogs` entries into deposits and keeps a record of each one while it is credited
 * to an exchange account. parseDepositLogs checks an entry strictly, by way of readLog and
 * abiWord, and drops it when a part is malformed. L1Deposits::seen then files the deposit as
 * pending, and execute later settles that record as executed or failed, so seen has to come first.
 * Both work on by_log_, which the lookups and rewrite read to answer queries. No lock is taken
 * here, so calls from several threads must be serialized by the caller.
 */
#include "ethereum/l1_deposits.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "tx/wallet_signature.hpp"

namespace qdx {
namespace {

using u128 = unsigned __int128;

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, and a plain char may be negative.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Gives -1 for a character that is not a hex digit, so callers test the sign before they shift the
// value in.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int64_t> toMicroUsdc(const std::string& amount) {
  // Half the range at most, so a credit never overflows a balance.
  if (amount.size() > 17) return std::nullopt;
  return std::stoll(amount);
}

// Replaces the body's JSON if it parses; a faulted or non-JSON answer is left alone.
template <typename F>
void patchJson(RestAnswer& answer, F&& patch) {
  if (answer.status != 200 || !Json::accept(answer.body)) return;
  Json body = Json::parse(answer.body);
  patch(body);
  answer.body = toText(body);
}

// "0x" and the 64 hex digits of the text's Keccak-256.
std::string keccakHex(const std::string& text) {
  return "0x" + hexOf(keccak256({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
}

}  // namespace

std::optional<u128> abiWord(std::string_view hex, int bits) {
  if (hex.size() != 64) return std::nullopt;
  // A hex digit holds 4 bits, so the digits above `bits` must be zero: for 16 bits the first 60
  // are only checked and the last 4 form the value; for 128 bits the split is 32 and 32. A larger
  // value is refused, not truncated. `bits` must be a multiple of 4 and at most 128, the width of
  // the result.
  const size_t free_digits = size_t(64 - bits / 4);
  u128 value = 0;
  for (size_t i = 0; i < 64; ++i) {
    const int d = hexDigit(hex[i]);
    if (d < 0 || (i < free_digits && d != 0)) return std::nullopt;
    if (i >= free_digits) value = (value << 4) | u128(d);
  }
  return value;
}

std::optional<uint64_t> rpcQuantity(const Json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string s = j.get<std::string>();
  // One to 16 digits after the prefix, so the shifts below cannot push bits out of 64; a bare "0x"
  // is refused. "0x1f" gives 1 * 16 + 15 = 31.
  if (s.size() < 3 || s.size() > 18 || s[0] != '0' || s[1] != 'x') return std::nullopt;
  uint64_t v = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    const int d = hexDigit(s[i]);
    if (d < 0) return std::nullopt;
    v = (v << 4) | uint64_t(d);
  }
  return v;
}

// Digits come out lowest first and are reversed at the end: 305 is collected as "503". Zero needs
// its own case because the loop would leave the text empty.
std::string decimalText(u128 v) {
  if (v == 0) return "0";
  std::string out;
  while (v > 0) {
    out.push_back(char('0' + int(v % 10)));
    v /= 10;
  }
  return {out.rbegin(), out.rend()};
}

bool isTxHash(const std::string& s) {
  if (s.size() != 66 || s[0] != '0' || s[1] != 'x') return false;
  return std::all_of(s.begin() + 2, s.end(), [](char c) { return hexDigit(c) >= 0; });
}

std::optional<RpcLog> readLog(const Json& entry, std::string_view topic) {
  if (!entry.is_object() || entry.value("removed", false)) return std::nullopt;
  RpcLog log;
  log.topics = entry.value("topics", Json::array());
  // Only the log's topic is lowered, so `topic` itself must be passed in lower case.
  if (!log.topics.is_array() || log.topics.empty() || !log.topics[0].is_string() ||
      lower(log.topics[0].get<std::string>()) != topic)
    return std::nullopt;
  log.tx_hash = lower(entry.value("transactionHash", std::string()));
  log.address = lower(entry.value("address", std::string()));
  log.data = entry.value("data", std::string());
  // A missing field becomes a null Json, which rpcQuantity refuses, so a log without a block
  // number or index is dropped below.
  const auto block = rpcQuantity(entry.value("blockNumber", Json()));
  const auto index = rpcQuantity(entry.value("logIndex", Json()));
  if (!isTxHash(log.tx_hash) || !block || !index || log.data.substr(0, 2) != "0x") return std::nullopt;
  log.block = *block;
  log.log_index = *index;
  return log;
}

std::vector<DepositLog> parseDepositLogs(const Json& result) {
  std::vector<DepositLog> out;
  if (!result.is_array()) return out;
  for (const Json& entry : result) {
    const auto read = readLog(entry, kDepositTopic);
    // The prefix and five 32-byte words make 322 characters; the exact length keeps every offset
    // below in range. The first word is not read; address, asset, route and amount start at 64,
    // 128, 192 and 256.
    if (!read || read->data.size() != 2 + 5 * 64) continue;
    const std::string& data = read->data;
    const std::string_view words(data.data() + 2, 5 * 64);
    auto asset = abiWord(words.substr(128, 64), 16);
    auto route = abiWord(words.substr(192, 64), 8);
    auto amount = abiWord(words.substr(256, 64), 128);
    // The address word: 24 zero digits, then 40 digits.
    const std::string_view address_word = words.substr(64, 64);
    // An address has 160 bits, more than abiWord can return, so this word is checked and kept as
    // text.
    const bool address_ok =
        address_word.substr(0, 24).find_first_not_of('0') == std::string_view::npos &&
        std::all_of(address_word.begin() + 24, address_word.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!address_ok || !asset || !route || !amount) continue;
    DepositLog log;
    log.l1_tx_hash = read->tx_hash;
    log.to_address = "0x" + lower(std::string(address_word.substr(24)));
    log.asset_index = int(*asset);
    log.route_type = int(*route);
    log.base_amount = decimalText(*amount);
    log.block = read->block;
    log.log_index = read->log_index;
    out.push_back(std::move(log));
  }
  return out;
}

// Files the deposit under its transaction hash and log index. A log that is reported again gets
// null, so it is neither pushed nor credited twice.
const TxRecord* L1Deposits::seen(const DepositLog& log, int64_t now_ms) {
  const Key key{log.l1_tx_hash, log.log_index};
  if (by_log_.count(key)) return nullptr;
  Account& account = accounts_.mainOf(log.to_address, now_ms);
  TxRecord r;
  // The first deposit of a transaction is known by its hash; a further one in the same
  // transaction needs a record of its own, named by the hash and its log index.
  const auto same_tx = by_log_.lower_bound(Key{log.l1_tx_hash, 0});
  // Looked up before this log is inserted, so it can only find another deposit of the transaction.
  // If logs 2 and 5 of transaction H arrive in that order, the first record is named H and the
  // second by the Keccak-256 of "H:5".
  r.hash = same_tx != by_log_.end() && same_tx->first.first == log.l1_tx_hash
               ? keccakHex(log.l1_tx_hash + ":" + std::to_string(log.log_index))
               : log.l1_tx_hash;
  r.type = kL1DepositTxType;
  r.info = toText(Json{{"to_address", log.to_address},
                       {"asset_index", log.asset_index},
                       {"route_type", log.route_type},
                       {"amount", log.base_amount}});
  r.event_info = "{}";
  r.status = kTxPending;
  r.account_index = account.index;
  r.l1_address = log.to_address;
  r.queued_at = now_ms;
  r.sequence_index = ++sequence_;
  // Map nodes do not move and no entry is erased, so the returned pointer stays valid as long as
  // this object; execute later changes the same record in place.
  auto& entry = by_log_[key] = Entry{log, r};
  if (push_) push_(entry.record);
  return &entry.record;
}

void L1Deposits::execute(const std::string& l1_tx_hash, uint64_t log_index, int64_t now_ms) {
  auto it = by_log_.find(Key{l1_tx_hash, log_index});
  // The status test makes a repeated call harmless: a settled deposit is not credited again. The
  // hash is compared as given here, so it must already be in lower case.
  if (it == by_log_.end() || it->second.record.status != kTxPending) return;
  Entry& e = it->second;
  Account* account = accounts_.byIndex(e.record.account_index);
  const auto micro = toMicroUsdc(e.log.base_amount);
  // An amount of more than 17 digits leaves `micro` empty and fails the deposit, as does a route
  // other than 0 or 1. The balance is then untouched, but the final record is still pushed.
  if (!account || e.log.asset_index != kUsdcAssetIndex || !micro || e.log.route_type > 1) {
    e.record.status = kTxFailed;
    e.record.event_info = toText(Json{{"ae", "this devnet exchange holds USDC only"}});
  } else {
    account->usdcOf(e.log.route_type) += *micro;
    e.record.status = kTxExecuted;
  }
  e.record.executed_at = now_ms;
  if (push_) push_(e.record);
  if (account && changed_) changed_(account->index);
}

const TxRecord* L1Deposits::byL1Hash(const std::string& l1_tx_hash) const {
  const std::string hash = lower(l1_tx_hash);
  // Keys sort by hash and then log index, so this lands on the transaction's lowest log, or on a
  // later hash or the end when there is none.
  auto it = by_log_.lower_bound(Key{hash, 0});
  return it == by_log_.end() || it->first.first != hash ? nullptr : &it->second.record;
}

const TxRecord* L1Deposits::byLog(const std::string& l1_tx_hash, uint64_t log_index) const {
  auto it = by_log_.find(Key{lower(l1_tx_hash), log_index});
  return it == by_log_.end() ? nullptr : &it->second.record;
}

void L1Deposits::rewrite(const std::string& path, const Params& query, RestAnswer& answer) const {
  if (path == "/api/v1/layer1BasicInfo") {
    patchJson(answer, [&](Json& body) {
      body["contract_addresses"] = Json::array({Json{{"name", "ZkQuorlinContract"}, {"address", options_.contract}},
                                                Json{{"name", "USDCContract"}, {"address", options_.usdc}}});
    });
  } else if (path == "/info") {
    patchJson(answer, [&](Json& body) { body["contract_address"] = options_.contract; });
  } else if (path == "/api/v1/assetDetails") {
    patchJson(answer, [&](Json& body) {
      if (!body.contains("asset_details") || !body["asset_details"].is_array()) return;
      for (Json& asset : body["asset_details"])
        if (asset.value("asset_id", -1) == kUsdcAssetIndex) asset["l1_address"] = options_.usdc;
    });
  } else if (path == "/api/v1/txFromL1TxHash") {
    // Only the exchange's own "not found" is replaced: any other text (a fault the control
    // port scripted) stays as it is.
    if (answer.status != 400 || answer.body != errorAnswer(400, kTransactionNotFound, "transaction not found").body)
      return;
    const TxRecord* r = byL1Hash(query.get("hash").value_or(""));
    if (!r) return;
    Json j{{"code", kCodeOk}};
    const Json record = r->json();  // items() of a temporary would dangle
    for (auto& [k, v] : record.items()) j[k] = v;
    // Set after the copy so that these values win over fields of the same name in the record.
    j["committed_at"] = r->executed_at;
    j["verified_at"] = r->executed_at;
    answer = RestAnswer{200, toText(j)};
  }
}

}  // namespace qdx
