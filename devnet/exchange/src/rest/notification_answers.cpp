/*
 * Checks, in order, the account index, the account and its token, and only then marks one or all
 * of the account's notifications as acknowledged; it returns nothing for other operations.
 */
#include "rest/notification_answers.hpp"

#include "rest/private_call.hpp"

namespace qdx {

std::optional<RestAnswer> NotificationAnswers::answer(const OperationEntry& op, const Params& params,
                                                      const std::string& token) {
  if (!serves(op.name)) return std::nullopt;
  const auto index = toInt(params.get("account_index"));
  if (!index) return errorAnswer(400, kInvalidParam, "invalid parameter: account_index");
  if (!accounts_.byIndex(*index)) return errorAnswer(400, kAccountNotFound, "account not found");
  // The false asks for the stricter check, since acknowledging is a write.
  if (auto refused = tokenRefusal(auth_, params, token, *index, false)) return refused;
  const std::string all = params.get("ack_all").value_or("false");
  if (all != "true" && all != "false") return errorAnswer(400, kInvalidParam, "invalid parameter: ack_all");
  if (all == "true") {
    inbox_.acknowledgeAll(*index);
  } else {
    const auto id = params.get("notif_id");
    // acknowledge() returning false ends in the same refusal as a missing id.
    if (!id || !inbox_.acknowledge(*index, *id)) return errorAnswer(400, kInvalidParam, "invalid parameter: notif_id");
  }
  return RestAnswer{200, toText(Json{{"code", kCodeOk}})};
}

}  // namespace qdx
