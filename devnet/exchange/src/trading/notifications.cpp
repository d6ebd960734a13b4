/*
 * Builds notification records and keeps a bounded queue of them for each account. A record is
 * stored with an acknowledged flag beside it, not inside it: acknowledging only sets the flag,
 * unacknowledged filters on it, and describe merges it into the output.
 */
#include "trading/notifications.hpp"

#include "common/decimal.hpp"

namespace qdx {

Json liquidationNotification(const LiquidationRecord& r, const MarketSpec& m) {
  // Closed value from the scaled integers: price 12345 at 2 decimals times size 20 at 1 decimal is
  // 123.45 × 2 = 246.9 USDC.
  const double value =
      double(r.price) / double(pow10i(m.price_decimals)) * double(r.size) / double(pow10i(m.size_decimals));
  return Json{{"id", "liq-" + std::to_string(r.id)},
              {"kind", "liquidation"},
              {"account_index", r.account},
              {"content", Json{{"market_index", r.market},
                               {"size", formatScaled(r.size, m.size_decimals)},
                               {"usdc_amount", formatFixed(value, 6)},
                               {"timestamp", r.time_ms}}}};
}

Json announcementNotification(int64_t serial, int64_t account, const std::string& title, const std::string& message) {
  return Json{{"id", "ann-" + std::to_string(serial)},
              {"kind", "announcement"},
              {"account_index", account},
              {"content", Json{{"title", title}, {"message", message}}}};
}

void NotificationInbox::add(int64_t account, Json record) {
  auto& entries = by_account_[account];
  entries.push_back(Entry{std::move(record), false});
  // One record comes in per call, so dropping one is enough to hold the limit. The oldest goes
  // even if it was never acknowledged.
  if (entries.size() > kKeptPerAccount) entries.pop_front();
}

Json NotificationInbox::unacknowledged(int64_t account) const {
  Json out = Json::array();
  if (auto it = by_account_.find(account); it != by_account_.end())
    for (const Entry& e : it->second)
      if (!e.acknowledged) out.push_back(e.record);
  return out;
}

bool NotificationInbox::acknowledge(int64_t account, const std::string& id) {
  auto it = by_account_.find(account);
  if (it == by_account_.end()) return false;
  // Stops at the first match; acknowledging the same id again changes nothing and still returns
  // true.
  for (Entry& e : it->second)
    if (e.record.value("id", std::string()) == id) {
      e.acknowledged = true;
      return true;
    }
  return false;
}

void NotificationInbox::acknowledgeAll(int64_t account) {
  if (auto it = by_account_.find(account); it != by_account_.end())
    for (Entry& e : it->second) e.acknowledged = true;
}

Json NotificationInbox::describe(int64_t account) const {
  Json out = Json::array();
  if (auto it = by_account_.find(account); it != by_account_.end())
    for (const Entry& e : it->second) {
      // Works on a copy so that the stored record, which unacknowledged sends out, does not gain
      // the extra key.
      Json j = e.record;
      j["acknowledged"] = e.acknowledged;
      out.push_back(std::move(j));
    }
  return out;
}

}  // namespace qdx
