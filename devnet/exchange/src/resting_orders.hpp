#pragma once
// The accounts' open orders: created, modified and cancelled by signed
// transactions. Orders rest as placed; they do not trade against the seeded book.
#include <cstdint>
#include <map>
#include <vector>

#include "tx_engine.hpp"

namespace qdx {

struct RestingOrder {
  int64_t order_index = 0;  // the exchange's, from 2^48
  int64_t client_order_index = 0;
  int64_t account = 0;
  quorlin::tx::OrderInfo info;
  int64_t created_ms = 0;
};

class RestingOrders : public TxExecutor {
 public:
  static constexpr int64_t kFirstOrderIndex = int64_t{1} << 48;

  std::variant<Json, TxRefusal> execute(const AnyTx& tx, const std::string& hash, int64_t now_ms) override;
  std::vector<const RestingOrder*> ofAccount(int64_t account) const;

 private:
  // The order an Index names: a client order index below 2^48, else the exchange's.
  RestingOrder* find(int64_t account, int market, int64_t index);
  Json place(int64_t account, const quorlin::tx::OrderInfo& info, int64_t now_ms);

  int64_t next_index_ = kFirstOrderIndex;
  std::map<int64_t, RestingOrder> orders_;  // by order index
};

}  // namespace qdx
