#pragma once
// The records of an account's `notification` channel and what the account has acknowledged.
// The client draws a toast for every record that is not an announcement and fills it only for
// liquidations and deleverages, so those are the kinds this exchange sends of its own; fills
// reach the client through the orders and trades channels. Announcements come from the control
// port. A record stays in the channel's snapshot until the account acknowledges it.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "common/wire.hpp"
#include "market/reference_data.hpp"
#include "trading/trading.hpp"

namespace qdx {

// `id` "liq-<record>", `kind` "liquidation", `account_index`, `content` with
// `market_index`, `size`, `usdc_amount` (the closed value) and `timestamp` (ms).
Json liquidationNotification(const LiquidationRecord& r, const MarketSpec& m);
// `id` "ann-<serial>", `kind` "announcement", `account_index`, `content` with `title` and `message`.
Json announcementNotification(int64_t serial, int64_t account, const std::string& title, const std::string& message);

class NotificationInbox {
 public:
  // Records kept per account; the oldest go first past this.
  static constexpr size_t kKeptPerAccount = 100;

  void add(int64_t account, Json record);
  // What the account has not acknowledged, oldest first.
  Json unacknowledged(int64_t account) const;
  // One record by its id; false when the account has no record of that id.
  bool acknowledge(int64_t account, const std::string& id);
  void acknowledgeAll(int64_t account);
  // Every kept record with `acknowledged`, oldest first (the control port's view).
  Json describe(int64_t account) const;

 private:
  struct Entry {
    Json record;
    bool acknowledged = false;
  };
  std::map<int64_t, std::deque<Entry>> by_account_;
};

}  // namespace qdx
