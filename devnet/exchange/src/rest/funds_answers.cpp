/*
 * Answers the client's funds requests and pays out withdrawals that have come due. Requests enter
 * through answer(), which returns nullopt for operations it does not serve; a fast withdrawal goes
 * on to the transaction engine, while the others only read. tick() runs apart from requests: it
 * takes the due withdrawals, credits each on its own thread and posts the outcome back, so the
 * ledger is settled on the server's thread.
 */
#include "rest/funds_answers.hpp"

#include <algorithm>
#include <set>

#include "common/decimal.hpp"
#include "ethereum/l1_payouts.hpp"
#include "tx/tx_decode.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {

// Digits only, so a sign, a space or empty text gives nullopt. The longest accepted text, eighteen
// nines, still fits int64_t, so stoll cannot overflow.
std::optional<int64_t> toIndex(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > 18) return std::nullopt;
  if (!std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoll(*text);
}

constexpr int kPerpsRoute = 0;

RestAnswer ok(const Json& body) { return {200, toText(body)}; }

// The memo names the payout address: its 20 bytes, then zeros.
bool memoNames(const std::array<uint8_t, 32>& memo, const std::string& address) {
  for (size_t i = 0; i < 32; ++i) {
    // Byte i is read from the two hex digits at 2 + 2i, past the 0x: byte 19 from 40 and 41. stoi
    // throws on other text, so the address must be checked beforehand.
    const uint8_t want = i < 20 ? uint8_t(std::stoi(address.substr(2 + 2 * i, 2), nullptr, 16)) : 0;
    if (memo[i] != want) return false;
  }
  return true;
}

}  // namespace

FundsAnswers::~FundsAnswers() {
  // The workers reach l1_ and post_ through this, so they must return before the members go.
  for (auto& f : credits_) f.wait();
}

bool FundsAnswers::serves(const std::string& operation) {
  static const std::set<std::string> served = {"transferFeeInfo", "fastwithdrawInfo", "fastwithdraw", "withdrawHistory",
                                               "withdrawalDelay"};
  return served.contains(operation);
}

std::optional<RestAnswer> FundsAnswers::answer(const OperationEntry& op, const Params& params, const std::string& token,
                                               int64_t now_ms) {
  (void)now_ms;
  if (!serves(op.name)) return std::nullopt;
  // Rounds up, so the delay is never understated: 1,500 ms is told as 2 seconds.
  if (op.name == "withdrawalDelay") return ok(Json{{"seconds", (withdrawals_.delayMs() + 999) / 1000}});
  if (op.name == "fastwithdraw") return fastWithdraw(params);
  const auto index = toIndex(params.get("account_index"));
  if (!index) return errorAnswer(400, kInvalidParam, "invalid parameter: account_index");
  if (op.name == "transferFeeInfo") {
    const auto to = toIndex(params.get("to_account_index"));
    return ok(Json{{"code", kCodeOk},
                   {"transfer_fee_usdc", to ? ledger_.feeFor(*index, *to) : TransferLedger::kTransferFee}});
  }
  if (op.name == "fastwithdrawInfo")
    return ok(Json{{"code", kCodeOk},
                   {"to_account_index", TransferLedger::kFastWithdrawIndex},
                   {"withdraw_limit", formatScaled(TransferLedger::kFastWithdrawLimit, 6)},
                   {"max_withdrawal_amount", formatScaled(TransferLedger::kFastWithdrawLimit, 6)}});
  // The withdrawal history is the account's own.
  std::string t = token;
  if (t.empty()) t = params.get("authorization").value_or(params.get("auth").value_or(""));
  if (t.empty()) return errorAnswer(400, kInvalidAuth, "invalid auth: no token");
  auto checked = auth_.check(t, *index);
  if (checked.failure) return errorAnswer(400, checked.failure->code, checked.failure->message);
  Json list = Json::array();
  for (const WithdrawRecord* r : withdrawals_.of(*index, params.get("filter") == "pending")) list.push_back(r->json());
  return ok(Json{{"code", kCodeOk}, {"withdraws", list}, {"cursor", ""}});
}

RestAnswer FundsAnswers::fastWithdraw(const Params& params) {
  const std::string to = params.get("to_address").value_or("");
  if (!isL1Address(to)) return errorAnswer(400, kInvalidParam, "invalid parameter: to_address");
  const std::string info = params.get("tx_info").value_or("");
  DecodeResult decoded = decodeTx(12, info);
  const auto* t = decoded.tx ? std::get_if<tx::L2TransferTxInfo>(&*decoded.tx) : nullptr;
  if (!t) return errorAnswer(400, kInvalidTxInfo, "invalid tx info");
  if (t->ToAccountIndex != TransferLedger::kFastWithdrawIndex || t->AssetIndex != kUsdcAssetIndex ||
      t->FromRouteType != kPerpsRoute || t->ToRouteType != kPerpsRoute)
    return errorAnswer(400, kInvalidParam, "invalid parameter: tx_info is not a fast withdrawal");
  // The memo belongs to the transaction while to_address is a separate form field, so both must
  // name the same payout address.
  if (!memoNames(t->Memo, to))
    return errorAnswer(400, kInvalidParam, "invalid parameter: memo does not name to_address");
  // The payout address is set for this one send and cleared before the result is looked at, so a
  // refusal does not leave it behind for a later transfer.
  ledger_.fast_payout_to = to;
  auto sent = engine_.send(12, info);
  ledger_.fast_payout_to.reset();
  if (auto* r = std::get_if<TxRefusal>(&sent)) return errorAnswer(400, r->code, r->message);
  // A send that was not refused may still have failed when executed, so the record's status is
  // checked as well.
  const TxRecord* record = engine_.find(std::get<std::vector<std::string>>(sent).front());
  if (record && record->status == kTxFailed) {
    const Json e = Json::parse(record->event_info, nullptr, false);
    return errorAnswer(400, e.value("code", kInvalidParam), e.value("message", std::string("fast withdrawal refused")));
  }
  return ok(Json{{"code", kCodeOk}, {"tx_hash", record ? record->hash : ""}});
}

void FundsAnswers::tick(int64_t now_ms, const std::function<void(int64_t account)>& changed) {
  // A zero wait only asks whether a credit has finished, so this never blocks the tick.
  std::erase_if(credits_,
                [](std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  for (const WithdrawRecord& r : withdrawals_.takeDue(now_ms)) {
    // The worker outlives the loop, so r and changed are captured by value. The future is kept
    // because destroying one from std::async would block here until the credit is done.
    credits_.push_back(std::async(std::launch::async, [this, r, changed] {
      const auto hash = creditPendingBalance(l1_, r.owner, r.asset, r.amount);
      post_([this, r, hash, changed] {
        // Without a local chain there is nothing to credit: the balance counts as claimable.
        ledger_.settleWithdrawal(r.id, hash.has_value() || !l1_.enabled(), hash.value_or(""));
        if (changed) changed(r.account);
      });
    }));
  }
}

}  // namespace qdx
