/*
 * Keeps open orders in a map keyed by exchange order index and applies signed transactions to it.
 * execute takes the account from the transaction's header, tests which kind the transaction is,
 * and adds, edits or erases entries. A cancel or modify goes through find, which matches the index
 * within that account and market. Other kinds change nothing and return an empty object.
 */
#include "resting_orders.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {
const TxRefusal kNotActive{21715, "given order is not an active order"};
}

RestingOrder* RestingOrders::find(int64_t account, int market, int64_t index) {
  if (index >= kFirstOrderIndex) {
    auto it = orders_.find(index);
    if (it == orders_.end() || it->second.account != account || it->second.info.MarketIndex != market) return nullptr;
    return &it->second;
  }
  // Placing does not check client indexes for duplicates, so two orders may share one. The scan
  // runs in rising exchange index and returns the oldest: with client index 7 on orders 2^48 and
  // 2^48 + 3, it finds 2^48.
  for (auto& [i, o] : orders_)
    if (o.account == account && o.info.MarketIndex == market && o.client_order_index == index) return &o;
  return nullptr;
}

Json RestingOrders::place(int64_t account, const tx::OrderInfo& info, int64_t now_ms) {
  RestingOrder o;
  o.order_index = next_index_++;
  o.client_order_index = info.ClientOrderIndex;
  o.account = account;
  o.info = info;
  o.created_ms = now_ms;
  orders_.emplace(o.order_index, o);
  return Json{{"i", o.order_index}, {"c", o.client_order_index}};
}

std::variant<Json, TxRefusal> RestingOrders::execute(const AnyTx& t, const std::string&, int64_t now_ms) {
  const int64_t account = headerOf(t).AccountIndex;
  if (auto* create = std::get_if<tx::L2CreateOrderTxInfo>(&t)) return place(account, create->Order, now_ms);
  if (auto* group = std::get_if<tx::L2CreateGroupedOrdersTxInfo>(&t)) {
    Json placed = Json::array();
    for (const auto& o : group->Orders) placed.push_back(place(account, o, now_ms));
    return Json{{"i", placed[0]["i"]}, {"orders", placed}};
  }
  if (auto* cancel = std::get_if<tx::L2CancelOrderTxInfo>(&t)) {
    RestingOrder* o = find(account, cancel->MarketIndex, cancel->Index);
    if (!o) return kNotActive;
    // The index is copied out first because erase destroys the order that o points to.
    const int64_t index = o->order_index;
    orders_.erase(index);
    return Json{{"i", index}};
  }
  if (auto* modify = std::get_if<tx::L2ModifyOrderTxInfo>(&t)) {
    RestingOrder* o = find(account, modify->MarketIndex, modify->Index);
    if (!o) return kNotActive;
    // A zero amount keeps the current size, while the price and trigger price are overwritten even
    // with zero.
    if (modify->BaseAmount != 0) o->info.BaseAmount = modify->BaseAmount;
    o->info.Price = modify->Price;
    o->info.TriggerPrice = modify->TriggerPrice;
    return Json{{"i", o->order_index}};
  }
  if (std::holds_alternative<tx::L2CancelAllOrdersTxInfo>(t)) {
    Json cancelled = Json::array();
    for (auto it = orders_.begin(); it != orders_.end();) {
      if (it->second.account == account) {
        cancelled.push_back(it->first);
        it = orders_.erase(it);
      } else {
        ++it;
      }
    }
    return Json{{"cancelled", cancelled}};
  }
  return Json::object();
}

std::vector<const RestingOrder*> RestingOrders::ofAccount(int64_t account) const {
  std::vector<const RestingOrder*> out;
  for (const auto& [i, o] : orders_)
    if (o.account == account) out.push_back(&o);
  return out;
}

}  // namespace qdx
