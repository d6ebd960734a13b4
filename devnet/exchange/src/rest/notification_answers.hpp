#pragma once
// `notificationAck`: the account acknowledges one notification of its channel (`notif_id`) or
// all of them (`ack_all`); acknowledged ones are not sent again to a new subscription.
#include <optional>
#include <string>

#include "accounts/accounts.hpp"
#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"
#include "trading/notifications.hpp"

namespace qdx {

class NotificationAnswers {
 public:
  NotificationAnswers(Accounts& accounts, const AuthGate& auth, NotificationInbox& inbox)
      : accounts_(accounts), auth_(auth), inbox_(inbox) {}

  static bool serves(const std::string& operation) { return operation == "notificationAck"; }
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token);

 private:
  Accounts& accounts_;
  const AuthGate& auth_;
  NotificationInbox& inbox_;
};

}  // namespace qdx
