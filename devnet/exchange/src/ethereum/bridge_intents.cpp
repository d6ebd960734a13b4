/*
 * Hands out deposit addresses for bridging USDC, matches token transfers to them and reports how
 * far each has come. create() stores an intent under its address; transferSeen() finds it by the
 * transfer's recipient, records the arrival and passes a credit to the caller's callback; list()
 * derives each status afresh through recordJson(). Owners and token contracts are lower-cased and
 * addresses are compared as plain strings, so a transfer log must carry lower-case addresses to
 * match.
 */
#include "ethereum/bridge_intents.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "accounts/accounts.hpp"
#include "common/decimal.hpp"
#include "tx/tx_engine.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx {
namespace {

struct SourceChain {
  const char* id;
  const char* name;
};

// The chains a bridge deposit may come from; Ethereum deposits go through the main contract.
constexpr std::array<SourceChain, 5> kSourceChains{{{"42161", "Arbitrum One"},
                                                    {"101", "Solana"},
                                                    {"8453", "Base"},
                                                    {"43114", "Avalanche C-Chain"},
                                                    {"999", "HyperEVM"}}};

std::string lower(std::string s) {
  // The unsigned char parameter matters, since tolower is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool digits(const std::string& s, size_t max) {
  return !s.empty() && s.size() <= max && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "25.500000" -> "25.5", "5.000000" -> "5".
std::string usdcText(int64_t micro) {
  std::string text = formatScaled(micro, 6);
  // The decimal point stops the trimming, so zeros of the whole part survive: "100.000000" becomes
  // "100." and then "100".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A fresh address per intent: the last 20 bytes of a hash of who asked, where and which one.
std::string intentAddress(const std::string& owner, const std::string& chain_id, int64_t sequence) {
  const std::string seed = "quorlin-devnet-intent:" + owner + ":" + chain_id + ":" + std::to_string(sequence);
  const Digest d = keccak256({reinterpret_cast<const uint8_t*>(seed.data()), seed.size()});
  return "0x" + hexOf(std::span(d).subspan<12>());
}

}  // namespace

BridgeIntents::BridgeIntents(std::string usdc, CreditStatus credit_status, const std::vector<BridgeChain>& chains)
    : credit_status_(std::move(credit_status)) {
  usdc_[kMainChainId] = lower(std::move(usdc));
  // Runs after the main chain's entry is set, so a configured chain with the same id replaces it.
  for (const BridgeChain& c : chains) usdc_[c.chain_id] = lower(c.usdc);
}

bool BridgeIntents::isSourceChain(const std::string& chain_id) {
  return std::any_of(kSourceChains.begin(), kSourceChains.end(),
                     [&](const SourceChain& c) { return chain_id == c.id; });
}

// Tells on which chain a deposit from this source is expected: the source itself if a USDC
// contract is configured for it, otherwise the main chain. Both results refer to lasting strings,
// a map key or the static, so returning a reference is sound.
const std::string& BridgeIntents::arrivalChain(const std::string& source) const {
  static const std::string main = kMainChainId;
  auto it = usdc_.find(source);
  return it == usdc_.end() ? main : it->first;
}

bool BridgeIntents::serves(const std::string& operation) {
  return operation == "createIntentAddress" || operation == "bridges" || operation == "bridgesIsNextBridgeFast";
}

std::optional<RestAnswer> BridgeIntents::answer(const std::string& operation, const Params& params, int64_t now_ms) {
  // Handled before the l1_address check because this operation names its owner in from_addr.
  if (operation == "createIntentAddress") return create(params, now_ms);
  const std::string owner = lower(params.get("l1_address").value_or(""));
  if (!isL1Address(owner)) return errorAnswer(400, kInvalidParam, "invalid parameter: l1_address");
  if (operation == "bridges") return list(owner, now_ms);
  // This stand-in bridges every deposit at once.
  if (operation == "bridgesIsNextBridgeFast")
    return RestAnswer{200, toText(Json{{"code", kCodeOk}, {"is_next_bridge_fast", true}})};
  return std::nullopt;
}

RestAnswer BridgeIntents::create(const Params& params, int64_t now_ms) {
  const std::string chain_id = params.get("chain_id").value_or("");
  const auto chain =
      std::find_if(kSourceChains.begin(), kSourceChains.end(), [&](const SourceChain& c) { return chain_id == c.id; });
  if (chain == kSourceChains.end()) return errorAnswer(400, kInvalidParam, "no bridge from chain " + chain_id);
  const std::string owner = lower(params.get("from_addr").value_or(""));
  if (!isL1Address(owner)) return errorAnswer(400, kInvalidParam, "invalid parameter: from_addr");
  // The amount is checked for form only and not kept; what gets credited is the amount of the
  // transfer that arrives.
  if (!digits(params.get("amount").value_or(""), 17))
    return errorAnswer(400, kInvalidParam, "invalid parameter: amount");
  const std::string external = params.get("is_external_deposit").value_or("false");
  if (external != "true" && external != "false")
    return errorAnswer(400, kInvalidParam, "invalid parameter: is_external_deposit");

  Intent intent;
  intent.id = ++sequence_;
  intent.address = intentAddress(owner, chain_id, intent.id);
  intent.owner = owner;
  intent.chain_id = chain_id;
  intent.source = chain->name;
  intent.external = external == "true";
  intent.created_ms = intent.updated_ms = now_ms;
  // Copied before the move below empties the intent, since it serves as both the map key and the
  // answer.
  const std::string address = intent.address;
  by_address_.emplace(address, std::move(intent));
  return {200, toText(Json{{"code", kCodeOk}, {"intent_address", address}})};
}

void BridgeIntents::transferSeen(const TokenTransferLog& log, const std::string& chain_id, int64_t now_ms,
                                 const TakeCredit& take) {
  auto it = by_address_.find(log.to);
  auto usdc = usdc_.find(chain_id);
  if (it == by_address_.end() || usdc == usdc_.end() || log.token != usdc->second) return;
  Intent& intent = it->second;
  // A deposit arrives on its source chain: the same address paid on another chain is not it.
  if (arrivalChain(intent.chain_id) != chain_id) return;
  // One deposit per intent: a second transfer (or the same log seen again) is not credited.
  if (!intent.arrival_hash.empty()) return;
  // At most 17 digits stay far below the 64-bit limit, so stoll cannot overflow. A longer amount
  // is ignored before anything is recorded, leaving the intent open.
  if (log.amount.size() > 17) return;
  // Recorded before the minimum is checked, so a transfer that is too small still uses up the
  // intent: 4990000 micro-USDC (4.99) ends as below_minimum, and a later transfer is not credited.
  intent.arrival_hash = log.tx_hash;
  intent.arrival_log = log.log_index;
  intent.arrived_micro = std::stoll(log.amount);
  intent.updated_ms = now_ms;
  if (intent.arrived_micro < kMinimumMicroUsdc) return;
  DepositLog credit;
  credit.l1_tx_hash = log.tx_hash;
  // The credit goes to the wallet that asked for the intent, not to the intent address that was
  // paid.
  credit.to_address = intent.owner;
  credit.asset_index = kUsdcAssetIndex;
  credit.route_type = 0;
  credit.base_amount = log.amount;
  credit.block = log.block;
  credit.log_index = log.log_index;
  // A missing callback counts as a refusal, which recordJson() then reports as credit_failed.
  intent.credited = take && take(credit);
}

Json BridgeIntents::recordJson(const Intent& intent) const {
  std::string status = "pending", step = "waiting_transfer",
              description = "Waiting for a transfer to the intent address";
  std::string bridge_hash;
  // Too small an arrival also leaves credited false, so this case must be tested before the
  // general failure below.
  if (!intent.arrival_hash.empty() && !intent.credited && intent.arrived_micro < kMinimumMicroUsdc) {
    step = "below_minimum";
    description = "Less than the minimum deposit of 5 USDC arrived; it will not be bridged";
  } else if (!intent.arrival_hash.empty() && !intent.credited) {
    status = "failed", step = "credit_failed", description = "The exchange refused the credit";
  } else if (intent.credited) {
    // Asked again on each listing, so the status follows the credit without being stored. An empty
    // result equals neither constant and reads as still bridging.
    const auto credit = credit_status_ ? credit_status_(intent.arrival_hash, intent.arrival_log) : std::nullopt;
    bridge_hash = intent.arrival_hash;
    if (credit == kTxExecuted) {
      status = "completed", step = "credited", description = "Credited to your Quorlin account";
    } else if (credit == kTxFailed) {
      status = "failed", step = "credit_failed", description = "The exchange refused the credit";
    } else {
      status = "bridging", step = "crediting", description = "Bridging to your Quorlin account";
    }
  }
  return Json{{"id", intent.id},
              {"version", 1},
              {"source", intent.source},
              {"source_chain_id", intent.chain_id},
              {"fast_bridge_tx_hash", bridge_hash},
              {"batch_claim_tx_hash", ""},
              {"cctp_burn_tx_hash", ""},
              {"amount", usdcText(intent.arrived_micro)},
              {"intent_address", intent.address},
              {"status", status},
              {"step", step},
              {"description", description},
              {"created_at", intent.created_ms / 1000},
              {"updated_at", intent.updated_ms / 1000},
              {"is_external_deposit", intent.external}};
}

RestAnswer BridgeIntents::list(const std::string& owner, int64_t now_ms) const {
  // Pointers into the map avoid copying the intents and stay valid because nothing here changes
  // it.
  std::vector<const Intent*> mine;
  for (const auto& [address, intent] : by_address_) {
    if (intent.owner != owner) continue;
    // Only hidden, not erased: the address still matches in transferSeen(), and an intent paid
    // late shows up again because its arrival hash is set.
    if (intent.arrival_hash.empty() && now_ms - intent.created_ms > kUnusedLifetimeMs) continue;  // cancelled
    mine.push_back(&intent);
  }
  std::sort(mine.begin(), mine.end(), [](const Intent* a, const Intent* b) {
    // Latest change first; the higher id wins a tie, which keeps the order fixed for intents
    // updated in the same millisecond.
    return a->updated_ms != b->updated_ms ? a->updated_ms > b->updated_ms : a->id > b->id;
  });
  Json bridges = Json::array();
  for (const Intent* intent : mine) bridges.push_back(recordJson(*intent));
  return {200, toText(Json{{"code", kCodeOk}, {"bridges", bridges}})};
}

}  // namespace qdx
