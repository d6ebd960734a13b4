#pragma once
// The account's orders, positions, fills and balances in the models' JSON, and
// the payloads of the private channels.
#include "common/wire.hpp"
#include "market/reference_data.hpp"
#include "trading/trading.hpp"

namespace qdx {

class AccountJson {
 public:
  AccountJson(const Trading& trading, const Accounts& accounts, const MarketData& markets)
      : trading_(trading), accounts_(accounts), markets_(markets) {}

  Json order(const Order& o) const;
  Json position(int64_t account, const Position& p, int64_t now_ms) const;
  // A position at a given mark and liquidation price (negative: none), as recorded.
  Json positionAt(const Position& p, double mark, double liquidation_price, int open_orders) const;
  Json fill(const Fill& f) const;
  Json assets(int64_t account) const;                  // asset id -> Asset
  Json avgEntryPrices(int64_t account) const;          // asset id -> entry
  Json liquidation(const LiquidationRecord& r) const;  // the `Liquidation` model

  // Channel payloads; `markets` empty means every market the account has something in.
  Json orders(int64_t account, const std::vector<int64_t>& only) const;
  Json positions(int64_t account, const std::set<int>& only, int64_t now_ms) const;
  Json fills(int64_t account, const std::vector<int64_t>& only) const;
  Json snapshot(const std::string& kind, int64_t account, int64_t now_ms) const;

 private:
  const Trading& trading_;
  const Accounts& accounts_;
  const MarketData& markets_;
};

}  // namespace qdx
