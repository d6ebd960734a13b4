/*
 * Reads requests queued on the main contract out of log entries and carries them out on the
 * rollup. Parsing cuts the log data into 32-byte words, checks the fixed head, then reads the
 * nested pubdata in the layout its kind calls for. PriorityRequests::seen then looks up the
 * account, compares its owner with the sender and hands the request to carryOut, which picks the
 * transfer ledger, the executor or the account's own keys. The outcome is stored in done_ under
 * transaction hash and log index, which is how a log read again is recognised.
 */
#include "ethereum/priority_requests.hpp"

#include <algorithm>
#include <cctype>

#include "ethereum/l1_deposits.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The 32-byte words of ABI-encoded data, as hex.
class Words {
 public:
  // Holds a view, so the hex text must outlive this object and must come without its 0x prefix.
  explicit Words(std::string_view hex) : hex_(hex) {}
  size_t count() const { return hex_.size() / 64; }
  std::optional<unsigned __int128> at(size_t i, int bits) const {
    if (i >= count()) return std::nullopt;
    return abiWord(hex_.substr(i * 64, 64), bits);
  }
  std::optional<std::string> address(size_t i) const {
    if (i >= count()) return std::nullopt;
    const std::string_view w = hex_.substr(i * 64, 64);
    // An address fills the low 20 bytes of its word, so the 24 digits before it must be zero.
    if (w.substr(0, 24).find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    std::string a = "0x" + lower(std::string(w.substr(24)));
    if (!isL1Address(a)) return std::nullopt;
    return a;
  }
  // The bytes of a dynamic member whose offset (in bytes) stands in word `i`.
  std::optional<std::string> bytesHex(size_t i) const {
    const auto offset = at(i, 64);
    // Offsets count bytes from the start of this data and must fall on a word. Offset 160 points
    // at word 160 / 32 = 5, which holds the length, and the bytes begin at digit (5 + 1) * 64 =
    // 384.
    if (!offset || *offset % 32 != 0) return std::nullopt;
    const auto length = at(size_t(*offset / 32), 64);
    const size_t start = size_t(*offset / 32 + 1) * 64;
    if (!length || start + size_t(*length) * 2 > hex_.size()) return std::nullopt;
    return std::string(hex_.substr(start, size_t(*length) * 2));
  }

 private:
  std::string_view hex_;
};

// Fills the fields the kind has, from fixed word positions. A failure can leave earlier fields
// already written, so the caller must drop the request when this returns false.
bool readFields(PriorityRequest& r, const Words& w) {
  auto get = [&](size_t i, int bits, auto& out) {
    const auto v = w.at(i, bits);
    if (!v) return false;
    // The widths asked for fit their fields: 48 bits in int64_t, 32 in uint32_t, 64 in uint64_t.
    out = static_cast<std::remove_reference_t<decltype(out)>>(*v);
    return true;
  };
  switch (PriorityKind(r.kind)) {
    case PriorityKind::Withdraw:
      return get(0, 48, r.account) && get(1, 16, r.asset) && get(2, 8, r.route) && get(3, 64, r.amount);
    case PriorityKind::ChangePubKey: {
      if (!get(0, 48, r.account) || !get(1, 8, r.api_key_index)) return false;
      // Word 2 holds the key's offset, counted from the start of the pubdata and not of the whole
      // log.
      const auto key = w.bytesHex(2);
      if (!key || key->size() != r.public_key.size() * 2) return false;
      for (size_t i = 0; i < r.public_key.size(); ++i) {
        // abiWord is given a full 64-digit word, so the two digits of one byte get 62 zeros in
        // front: "ab" becomes 171.
        const auto byte = abiWord(std::string(62, '0') + key->substr(2 * i, 2), 8);
        if (!byte) return false;
        r.public_key[i] = uint8_t(*byte);
      }
      return true;
    }
    case PriorityKind::CreateOrder:
      return get(0, 48, r.account) && get(1, 16, r.market) && get(2, 48, r.base_amount) && get(3, 32, r.price) &&
             get(4, 8, r.is_ask) && get(5, 8, r.order_type);
    case PriorityKind::CancelAllOrders:
      return get(0, 48, r.account);
    case PriorityKind::BurnShares:
      return get(0, 48, r.account) && get(1, 48, r.pool) && get(2, 64, r.amount);
    case PriorityKind::Deposit:
      break;
  }
  return false;
}

}  // namespace

std::vector<PriorityRequest> parsePriorityRequests(const Json& result) {
  std::vector<PriorityRequest> out;
  if (!result.is_array()) return out;
  for (const Json& entry : result) {
    const auto log = readLog(entry, kPriorityRequestTopic);
    // The least size is "0x", five head words and the length word of the bytes member: 2 + 6 * 64
    // = 386 characters.
    if (!log || log->data.size() < 2 + 6 * 64 || (log->data.size() - 2) % 64 != 0) continue;
    const Words head(std::string_view(log->data).substr(2));
    PriorityRequest r;
    r.l1_tx_hash = log->tx_hash;
    r.log_index = log->log_index;
    const auto sender = head.address(0);
    const auto serial = head.at(1, 64);
    const auto kind = head.at(2, 8);
    const auto pubdata = head.bytesHex(3);
    if (!sender || !serial || !kind || !pubdata || pubdata->size() % 64 != 0) continue;
    r.sender = *sender;
    r.serial = uint64_t(*serial);
    r.kind = int(*kind);
    if (!readFields(r, Words(*pubdata))) continue;
    out.push_back(r);
  }
  return out;
}

std::optional<PriorityOutcome> PriorityRequests::seen(const PriorityRequest& r, int64_t now_ms) {
  // One transaction can emit several logs, so the hash alone would not tell its requests apart.
  const auto key = std::make_pair(r.l1_tx_hash, r.log_index);
  if (done_.count(key) || r.kind == int(PriorityKind::Deposit)) return std::nullopt;
  PriorityOutcome outcome{r.serial, r.kind, r.account, false, std::nullopt};
  Account* account = accounts_.byIndex(r.account);
  std::variant<Json, TxRefusal> result = TxRefusal{kAccountNotFound, "account not found"};
  if (account) {
    // The contract queues for anyone: the rollup carries out only what the owner asked.
    std::string owner = account->l1_address;
    std::transform(owner.begin(), owner.end(), owner.begin(), ::tolower);
    // The parser gives the sender in lower case, so the owner's address is lowered on a copy
    // before comparing.
    result = owner == r.sender ? carryOut(*account, r, now_ms) : TxRefusal{kInvalidAccount, "invalid account"};
  }
  if (auto* refusal = std::get_if<TxRefusal>(&result))
    outcome.refusal = *refusal;
  else
    outcome.executed = true;
  // Refusals are stored too: a refused request is not tried again when its log comes back.
  done_[key] = outcome;
  if (outcome.executed && changed_) changed_(r.account);
  return outcome;
}

std::variant<Json, TxRefusal> PriorityRequests::carryOut(Account& account, const PriorityRequest& r, int64_t now_ms) {
  tx::TxHeader header;
  header.AccountIndex = account.index;
  // Assigns the header part of any transaction type, leaving its own fields alone, then executes
  // it under the layer-1 transaction's hash.
  auto run = [&](auto t) -> std::variant<Json, TxRefusal> {
    static_cast<tx::TxHeader&>(t) = header;
    return executor_.execute(AnyTx(std::move(t)), r.l1_tx_hash, now_ms);
  };
  switch (PriorityKind(r.kind)) {
    case PriorityKind::Withdraw:
      return transfers_.forcedWithdrawal(account, r.asset, r.route, r.amount, r.l1_tx_hash, now_ms);
    case PriorityKind::CancelAllOrders:
      return run(tx::L2CancelAllOrdersTxInfo{});
    case PriorityKind::BurnShares: {
      tx::L2BurnSharesTxInfo b;
      b.PublicPoolIndex = r.pool;
      // Amounts above INT64_MAX would turn negative in the signed field, so they are capped there.
      b.ShareAmount = int64_t(std::min<uint64_t>(r.amount, uint64_t(INT64_MAX)));
      return run(b);
    }
    case PriorityKind::CreateOrder: {
      // The console's forced order: reduce-only, immediate or cancel.
      tx::L2CreateOrderTxInfo o;
      o.Order.MarketIndex = int16_t(r.market);
      o.Order.BaseAmount = r.base_amount;
      o.Order.Price = r.price;
      o.Order.IsAsk = uint8_t(r.is_ask != 0);
      o.Order.Type = uint8_t(r.order_type == 1 ? 1 : 0);
      o.Order.TimeInForce = 0;
      o.Order.ReduceOnly = 1;
      return run(o);
    }
    case PriorityKind::ChangePubKey: {
      // Checked before the casts to uint8_t below, where 256 would wrap to slot 0.
      if (r.api_key_index > 254) return TxRefusal{kInvalidApiKeyIndex, "invalid api key index"};
      // Must be read before the slot changes, or the callback could not tell a first key from a
      // replaced one.
      const bool had_key = account.key(uint8_t(r.api_key_index)) != nullptr;
      if (std::all_of(r.public_key.begin(), r.public_key.end(), [](uint8_t b) { return b == 0; }))
        account.keys.erase(uint8_t(r.api_key_index));
      else
        account.keys[uint8_t(r.api_key_index)] = ApiKeySlot{r.public_key, now_ms};
      if (had_key && on_key_revoked) on_key_revoked(account.index, uint8_t(r.api_key_index));
      // Any Json value counts as executed in seen; its content is not read there.
      return Json::object();
    }
    case PriorityKind::Deposit:
      break;
  }
  return TxRefusal{kUnsupportedTxType, "unsupported tx type"};
}

}  // namespace qdx
