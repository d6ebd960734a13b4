/*
 * Takes signed transactions as a type code and JSON text, refuses them with a code or runs them in
 * order, and keeps a record of those it accepts. A send goes through sendBatch, which runs check
 * on the members and hands them to apply only when none is refused. check leaves the engine as it
 * was and notes taken nonces in a map local to the batch. apply spends the nonce, stores and
 * pushes a pending record, executes, then completes the record and pushes it again. find and
 * ofAccount read the records through two indexes of positions.
 */
#include "tx/tx_engine.hpp"

#include <algorithm>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/schnorr.hpp"
#include "quorlin/signer/tx/encoding.hpp"
#include "quorlin/signer/tx/hash.hpp"
#include "quorlin/signer/tx/validate.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {

// The client signs its transactions 599 s ahead; the extra second allows for its
// clock running a little ahead of this one.
constexpr int64_t kMaxTxLifetimeMs = quorlin::keys::kDefaultExpiryMs + 1'000;
// Ties the sum, 599,000 + 1,000 ms, to the ten minutes named in check's refusal text, so a changed
// signer default stops the build.
static_assert(kMaxTxLifetimeMs == 600'000);

// Also true for empty bytes. check and apply both use it to tell a revocation from a registration,
// so the two must keep the same test.
bool allZero(const tx::Bytes& b) {
  return std::all_of(b.begin(), b.end(), [](uint8_t x) { return x == 0; });
}

// The copy goes by the key's size, not by b's, so b must hold at least that many bytes.
PublicKey toKey(const tx::Bytes& b) {
  PublicKey k{};
  std::copy_n(b.begin(), k.size(), k.begin());
  return k;
}

}  // namespace

Json TxRecord::json() const {
  // The height is derived from time, not counted: executed_at 1,765,000,000,000 ms gives
  // 1,765,000,000 - 1,700,000,000 = 65,000,000, and a pending record gives 0. transaction_time is
  // queued_at in microseconds.
  return Json{{"hash", hash},
              {"type", type},
              {"info", info},
              {"event_info", event_info},
              {"status", status},
              {"transaction_index", sequence_index},
              {"l1_address", l1_address},
              {"account_index", account_index},
              {"nonce", nonce},
              {"expire_at", expire_at},
              {"block_height", executed_at == 0 ? 0 : executed_at / 1000 - 1'700'000'000},
              {"queued_at", queued_at},
              {"executed_at", executed_at},
              {"sequence_index", sequence_index},
              {"parent_hash", ""},
              {"api_key_index", api_key_index},
              {"transaction_time", queued_at * 1000}};
}

// The order of the tests decides which code is reported when several things are wrong. The nonce
// is noted last, so a refused transaction takes none.
std::variant<TxEngine::Checked, TxRefusal> TxEngine::check(int64_t type, std::string_view info, int64_t now_ms,
                                                           NonceView& nonces) const {
  DecodeResult decoded = decodeTx(type, info);
  if (!decoded.tx) {
    if (decoded.failure == DecodeFailure::UnknownType) return TxRefusal{kUnsupportedTxType, "unsupported tx type"};
    return TxRefusal{kInvalidTxInfo, "invalid tx info: " + decoded.message};
  }
  const AnyTx& t = *decoded.tx;
  if (auto invalid = std::visit([](const auto& x) { return tx::Validate(x); }, t))
    return TxRefusal{kInvalidTxInfo, invalid->message};
  const tx::TxHeader& h = headerOf(t);
  // Both ends are exact: with now at 1,000,000, an expiry of 1,000,000 is refused, 1,000,001 to
  // 1,600,000 pass, and 1,600,001 is too far ahead.
  if (h.ExpiredAt <= now_ms) return TxRefusal{kInvalidExpiredTime, "invalid expired time"};
  if (h.ExpiredAt - now_ms > kMaxTxLifetimeMs)
    return TxRefusal{kInvalidParam, "invalid parameter: Tx expiration should be set less than 10 minutes from now"};
  const Account* account = accounts_.byIndex(h.AccountIndex);
  if (!account) return TxRefusal{kAccountNotFound, "account not found"};

  auto hash = std::visit([](const auto& x) { return tx::Hash(x, kChainId); }, t);
  if (!hash) return TxRefusal{kInvalidTxInfo, hash.error().message};
  // A key change is signed by the key it registers; a revocation by the key it removes.
  const tx::L2ChangePubKeyTxInfo* change = std::get_if<tx::L2ChangePubKeyTxInfo>(&t);
  // Both also need the owner's wallet: without it anyone could put a key on any account.
  if (change && !approvedByOwnerWallet(*change, account->l1_address))
    return TxRefusal{kFailToL1Signature, "fail to l1 signature"};
  if (executor_)
    if (auto refused = executor_->admit(t)) return *refused;
  PublicKey signer{};
  // A registration is checked against the key it carries, so the slot may still be empty. A
  // revocation needs a key at its slot: with none there it ends at "api key not found", whatever
  // other keys the account has.
  if (change && !allZero(*change->PubKey)) {
    signer = toKey(*change->PubKey);
  } else if (const ApiKeySlot* key = account->key(h.ApiKeyIndex)) {
    signer = key->public_key;
  } else {
    return TxRefusal{kApiKeyNotFound, "api key not found"};
  }
  // schnorr::Validate hands back an error when the signature does not fit, so true here means
  // refused.
  auto invalid = [&](const PublicKey& key) {
    return bool(quorlin::crypto::schnorr::Validate(key, hash.value(), *h.Sig));
  };
  bool refused = invalid(signer);
  // The owner may revoke a key from a device that signs with another of the account's keys
  // (the API keys page): the wallet's approval is the authority, any registered key signs.
  if (refused && change && allZero(*change->PubKey))
    for (const auto& [other, key] : account->keys)
      if (other != h.ApiKeyIndex && !invalid(key.public_key)) refused = false;
  if (refused) return TxRefusal{kInvalidSignature, "invalid signature"};

  // Slots count separately. With 7 as the account's next nonce, the first member for a slot must
  // carry 7 and leaves 8 in the map, which the second must then carry.
  const auto slot = std::make_pair(h.AccountIndex, h.ApiKeyIndex);
  auto taken = nonces.find(slot);
  const int64_t expected = taken != nonces.end() ? taken->second : account->nonceOf(h.ApiKeyIndex);
  if (h.Nonce != expected) return TxRefusal{kInvalidNonce, "invalid nonce"};
  nonces[slot] = expected + 1;
  // Moves the transaction out, so t, h and change must not be used for its contents past this
  // point.
  return Checked{std::move(*decoded.tx), tx::Hex(hash.value()), std::string(info)};
}

// Expects a transaction that check has just passed, which is why the account is dereferenced
// without a test. The nonce is spent before execution and stays spent if that fails.
std::string TxEngine::apply(Checked checked, int64_t now_ms) {
  const tx::TxHeader& h = headerOf(checked.tx);
  Account& account = *accounts_.byIndex(h.AccountIndex);
  account.next_nonce[h.ApiKeyIndex] = h.Nonce + 1;

  TxRecord r;
  r.hash = checked.hash;
  r.type = typeOf(checked.tx);
  r.info = std::move(checked.info);
  r.account_index = account.index;
  r.l1_address = account.l1_address;
  r.nonce = h.Nonce;
  r.expire_at = h.ExpiredAt;
  r.api_key_index = h.ApiKeyIndex;
  r.queued_at = now_ms;
  r.sequence_index = ++sequence_;
  // The indexes hold positions in records_, which only grows, so a position stays right. Positions
  // are appended in rising order, which ofAccount relies on.
  const size_t at = records_.size();
  records_.push_back(r);
  by_hash_[r.hash] = at;
  by_account_[r.account_index].push_back(at);
  if (push_) push_(r, 0);

  // Starts as an empty object, so a transaction that no branch below handles still ends as
  // executed.
  std::variant<Json, TxRefusal> outcome = Json::object();
  // A scripted failure replaces execution altogether: a key change, for instance, leaves the keys
  // as they were. It is cleared here, so the next transaction runs normally.
  if (faults_.fail_next) {
    outcome = *faults_.fail_next;
    faults_.fail_next.reset();
  } else if (auto* change = std::get_if<tx::L2ChangePubKeyTxInfo>(&checked.tx)) {
    // Read before the slot is written, or a first registration would look like a replacement and
    // be reported as a revoked key.
    const bool had_key = account.key(h.ApiKeyIndex) != nullptr;
    if (allZero(*change->PubKey))
      account.keys.erase(h.ApiKeyIndex);
    else
      account.keys[h.ApiKeyIndex] = ApiKeySlot{toKey(*change->PubKey), now_ms};
    if (had_key && on_key_revoked) on_key_revoked(account.index, h.ApiKeyIndex);
  } else if (std::holds_alternative<tx::L2CreateSubAccountTxInfo>(checked.tx)) {
    if (account.account_type != 0)
      outcome = TxRefusal{kInvalidMasterAccountIndex, "invalid master account index"};
    else
      outcome = Json{{"a", accounts_.createSub(account, now_ms).index}};
  } else if (executor_) {
    outcome = executor_->execute(checked.tx, r.hash, now_ms);
  }

  // r is a copy from before execution, so the outcome goes into the stored record that lookups
  // return.
  TxRecord& done = records_[at];
  done.executed_at = now_ms;
  if (auto* refusal = std::get_if<TxRefusal>(&outcome)) {
    done.status = kTxFailed;
    done.event_info = toText(Json{{"code", refusal->code}, {"message", refusal->message}});
  } else {
    done.status = kTxExecuted;
    done.event_info = toText(std::get<Json>(outcome));
  }
  // A drop wins over a delay, and both are cleared either way, so in a batch they touch only the
  // first member's final push.
  const int delay = faults_.drop_next ? -1 : faults_.delay_next_ms;
  faults_.drop_next = false;
  faults_.delay_next_ms = 0;
  if (push_) push_(done, delay);
  return done.hash;
}

std::variant<std::vector<std::string>, TxRefusal> TxEngine::send(int64_t type, std::string_view info) {
  return sendBatch({type}, {std::string(info)});
}

// Two empty lists have equal lengths and so are refused as an empty batch, not as a mismatch.
std::variant<std::vector<std::string>, TxRefusal> TxEngine::sendBatch(const std::vector<int64_t>& types,
                                                                      const std::vector<std::string>& infos) {
  if (types.size() != infos.size()) return TxRefusal{kTxInfoTxTypeLengthMismatch, "tx info tx type length mismatch"};
  if (types.empty()) return TxRefusal{kInvalidTxInfo, "invalid tx info: empty batch"};
  if (types.size() > kMaxBatch)
    return TxRefusal{kMaximum50TransactionsAllowedPerBatch, "maximum 50 transactions allowed per batch"};
  const int64_t now = clock_();
  // All or nothing: every member is checked before any is applied.
  NonceView nonces;
  std::vector<Checked> checked;
  checked.reserve(types.size());
  // Members are checked against the accounts as they stood before the batch; only nonces carry
  // over. A key registered by one member therefore cannot yet sign for a later one.
  for (size_t i = 0; i < types.size(); ++i) {
    auto c = check(types[i], infos[i], now, nonces);
    if (auto* refusal = std::get_if<TxRefusal>(&c)) return *refusal;
    checked.push_back(std::move(std::get<Checked>(c)));
  }
  std::vector<std::string> hashes;
  // A member that fails in execution does not stop those after it, and its hash is returned too;
  // its record's status tells the outcome.
  for (auto& c : checked) hashes.push_back(apply(std::move(c), now));
  return hashes;
}

// The pointer stays valid as records are added, since appending to a deque does not move its
// elements.
const TxRecord* TxEngine::find(std::string_view hash) const {
  auto it = by_hash_.find(std::string(hash));
  return it == by_hash_.end() ? nullptr : &records_[it->second];
}

std::vector<const TxRecord*> TxEngine::ofAccount(int64_t account, size_t limit) const {
  std::vector<const TxRecord*> out;
  auto it = by_account_.find(account);
  if (it == by_account_.end()) return out;
  // Positions 3, 8 and 12 with a limit of 2 give 12, then 8; a limit of 0 gives nothing.
  for (auto i = it->second.rbegin(); i != it->second.rend() && out.size() < limit; ++i) out.push_back(&records_[*i]);
  return out;
}

}  // namespace qdx
