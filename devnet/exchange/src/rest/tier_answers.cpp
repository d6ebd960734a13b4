/*
 * Answers a request to move an account between the two fee tiers, as a chain of refusals that
 * return at once, followed by the change itself. Nothing is written until the checks have passed,
 * so a refused request leaves the account as it was. An operation it does not serve gives no
 * answer at all, which leaves the request to the caller.
 */
#include "rest/tier_answers.hpp"

#include "accounts/fee_tiers.hpp"
#include "rest/private_call.hpp"

namespace qdx {

std::optional<RestAnswer> TierAnswers::answer(const OperationEntry& op, const Params& params, const std::string& token,
                                              int64_t now_ms) {
  if (!serves(op.name)) return std::nullopt;
  const auto index = toInt(params.get("account_index"));
  if (!index) return errorAnswer(400, kInvalidParam, "invalid parameter: account_index");
  Account* a = accounts_.byIndex(*index);
  if (!a) return errorAnswer(400, kAccountNotFound, "account not found");
  if (auto refused = tokenRefusal(auth_, params, token, a->index, false)) return refused;
  // Pools and the system accounts have the type the exchange gave them.
  if (a->account_type != 0 && a->account_type != 1)
    return errorAnswer(400, kInvalidAccountType, "invalid account type");
  const std::string tier = params.get("new_tier").value_or("");
  if (tier != "standard" && tier != "premium") return errorAnswer(400, kChangeTierInvalid, "change tier invalid");
  if (feeTierKind(a->fee_tier) == tier) return errorAnswer(400, kChangeTierSameTier, "change tier same tier");
  for (const auto& [market, p] : trading_.positionsOf(a->index))
    if (p.size != 0) return errorAnswer(400, kChangeTierHasOpenPositions, "change tier has open positions");
  if (!trading_.ordersOf(a->index, true).empty())
    return errorAnswer(400, kChangeTierHasOpenOrders, "change tier has open orders");
  // Zero means no change has been made yet, so a first change skips the wait. After a change at
  // time t, requests are refused until t + 86,400,000 ms, when the next one passes.
  if (a->tier_changed_ms != 0 && now_ms - a->tier_changed_ms < kMinIntervalMs)
    return errorAnswer(400, kChangeTierTooFrequent, "change tier too frequent");
  a->fee_tier = tier;
  a->tier_changed_ms = now_ms;
  if (retier_) retier_(a->index, now_ms);
  return RestAnswer{200, toText(Json{{"code", kCodeOk}})};
}

}  // namespace qdx
