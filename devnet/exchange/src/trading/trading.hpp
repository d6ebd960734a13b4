#pragma once
// Orders, matching, positions and fills of the accounts. An incoming order takes
// the accounts' resting orders and the seeded book in price-time order (the
// accounts' orders first at a price); the seeded book is liquidity that is not
// used up. Stop and take-profit orders wait for the mark price. Each side pays the fee
// of its account's tier on the fill's value, out of USDC.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "market/market_data.hpp"
#include "trading/order_limits.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

enum class OrderStatus {
  Open,
  Pending,
  Filled,
  Canceled,
  CanceledPostOnly,
  CanceledReduceOnly,
  CanceledMargin,
  Expired,
  CanceledLiquidation
};

struct Order {
  int64_t index = 0;  // the exchange's, from 2^48
  int64_t client_index = 0;
  int64_t account = 0;
  int market = 0;
  bool is_ask = false;
  int type = 0;  // OrderType of the transaction
  int time_in_force = 1;
  bool reduce_only = false;
  int64_t price = 0;    // price units
  int64_t trigger = 0;  // price units
  int64_t initial = 0;  // size units
  int64_t remaining = 0;
  int64_t filled = 0;
  double filled_quote = 0;
  int64_t expiry_ms = 0;
  int64_t nonce = 0;
  OrderStatus status = OrderStatus::Open;
  bool triggered = false;  // stop and take-profit kinds: the mark reached the trigger
  // Grouped orders: a child waits for its parent to fill before it watches the mark;
  // of two siblings, the one that fires cancels the other.
  int64_t parent = 0;
  bool awaiting_parent = false;
  int64_t sibling = 0;
  std::vector<int64_t> children;
  int64_t created_ms = 0;
  int64_t updated_ms = 0;
  bool live() const { return status == OrderStatus::Open || status == OrderStatus::Pending; }
};

struct Position {
  int market = 0;
  int64_t size = 0;        // signed, size units
  double entry_quote = 0;  // |size| × average entry price, USDC
  double realized_pnl = 0;
  int initial_margin_fraction = 0;  // 10,000 scale
  int margin_mode = 0;              // 0 cross, 1 isolated
  double funding_paid = 0;          // USDC paid (negative: received) since the position opened
  double funding_discount = 0;      // USDC of those payments owed back as a rebate
  int64_t allocated_margin = 0;     // isolated: USDC (1e-6) set aside from the collateral
  bool isolated() const { return margin_mode == 1; }
};

struct Fill {
  int64_t id = 0;
  int market = 0;
  int64_t price = 0;
  int64_t size = 0;
  int64_t taker_order = 0, maker_order = 0;
  int64_t taker_client = 0, maker_client = 0;
  int64_t taker_account = 0, maker_account = 0;  // the seeded book's accounts: 11 asks, 12 bids
  bool taker_is_ask = false;
  int64_t taker_size_before = 0, maker_size_before = 0;  // signed
  double taker_entry_before = 0, maker_entry_before = 0;
  int taker_imf = 0, maker_imf = 0;
  double taker_pnl = 0, maker_pnl = 0;
  int taker_fee_tick = 0, maker_fee_tick = 0;  // rate charged, 10^-6 of the value
  std::string tx_hash;
  int64_t time_ms = 0;
  bool liquidation = false;  // the exchange closed the taker's position at the mark
};

// One hourly funding payment of a position.
struct FundingPayment {
  int64_t id = 0;
  int64_t account = 0;
  int market = 0;
  int64_t time_ms = 0;
  double change = 0;        // USDC added to the collateral (negative when paid)
  double rate_percent = 0;  // signed: positive means longs pay
  int64_t size = 0;         // signed position, size units
  double discount = 0;      // USDC of the payment owed back as a rebate (recorded, not paid)
};

// One set of risk figures (USDC): the cross account (market -1) or an isolated position.
struct RiskFigures {
  int market = -1;
  double value = 0, initial = 0, maintenance = 0, closeout = 0, collateral = 0;
};

// A position the exchange closed at the mark because its margin fell below the
// maintenance requirement, with the account as it stood before and after.
struct LiquidationRecord {
  int64_t id = 0;
  int64_t account = 0;
  int market = 0;
  int64_t price = 0;  // the mark, price units
  int64_t size = 0;   // closed, size units
  double fee = 0;     // USDC charged
  int fee_tick = 0;   // the market's liquidation fee, 10^-6 of the value
  int64_t fill = 0;   // the fill that closed it
  int64_t time_ms = 0;
  std::vector<Position> positions;         // before
  std::vector<RiskFigures> before, after;  // cross first, then each isolated position
  std::map<int, double> marks;             // market -> mark price
  int64_t collateral_after = 0, spot_usdc_after = 0;
};

// What changed for an account in one transaction or tick.
struct AccountChange {
  int64_t account = 0;
  std::vector<int64_t> orders;        // order indexes
  std::set<int> positions;            // markets
  std::vector<int64_t> fills;         // fill ids
  std::vector<int64_t> liquidations;  // liquidation record ids
  // Funding paid in this change by market: what the position paid (negative: received) and the rebate owed.
  std::map<int, std::pair<double, double>> funding;
  bool balances = false;
};

class Trading : public TxExecutor {
 public:
  static constexpr int64_t kFirstOrderIndex = int64_t{1} << 48;
  static constexpr int64_t kAskOwner = 11, kBidOwner = 12;
  using OnChange = std::function<void(const AccountChange&)>;

  // `on_change` hears what each transaction or tick changed, by account.
  Trading(Accounts& accounts, MarketData& markets, OnChange on_change = {})
      : accounts_(accounts), markets_(markets), on_change_(std::move(on_change)) {}

  std::variant<Json, TxRefusal> execute(const AnyTx& tx, const std::string& hash, int64_t now_ms) override;
  // The mark moved: triggers stop and take-profit orders, fills resting orders the
  // seeded book now crosses, expires orders past their time, liquidates what is
  // below its maintenance margin.
  void tick(int64_t now_ms);
  // Pays the funding of the current hour at once (the control port's scripted funding).
  void payFundingNow(int64_t now_ms);

  const Order* order(int64_t index) const;
  std::vector<const Order*> ordersOf(int64_t account, bool live) const;
  const std::map<int, Position>& positionsOf(int64_t account) const;
  // A position record worth showing: open, or holding settings chosen while flat.
  bool shows(const Position& p) const;
  std::vector<const Fill*> fillsOf(int64_t account, int market, size_t limit) const;  // newest first; market -1: all
  const Fill* fill(int64_t id) const;
  // The account's funding payments, newest first; market -1: all.
  std::vector<const FundingPayment*> fundingsOf(int64_t account, int market, size_t limit) const;
  // Spot holdings of an account: asset id -> base units held and their cost (USDC).
  struct Holding {
    double amount = 0;
    double cost = 0;
  };
  const std::map<int, Holding>& holdingsOf(int64_t account) const;
  // Moves spot units in (delta > 0) or out of a holding, its cost in proportion (staking,
  // fee credits); false, and nothing moves, when the holding is short.
  bool adjustHolding(int64_t account, int asset, double delta);
  double markPrice(int market, int64_t now_ms) const;
  // When the account's scheduled cancel-all runs (ms), 0 when none is set.
  int64_t cancelAllTime(int64_t account) const {
    auto it = cancel_all_at_.find(account);
    return it == cancel_all_at_.end() ? 0 : it->second;
  }
  // Cross account value (collateral, the margined assets of a unified account at index price
  // times loan-to-value, and the unrealized PnL of cross positions) and the cross
  // requirements, USDC; isolated positions stand on their allocated margin.
  double accountValue(int64_t account, int64_t now_ms) const;
  double unrealizedPnl(int64_t account, int64_t now_ms) const;  // of the cross positions
  double marginedValue(const Account& account, int64_t now_ms) const;
  double maintenanceRequirement(int64_t account, int64_t now_ms) const;
  double initialRequirement(int64_t account, int64_t now_ms) const;
  // The liquidation price of the account's position in `market`, or a negative number when none.
  double liquidationPrice(int64_t account, int market, int64_t now_ms) const;
  // Positions below their maintenance margin are liquidated on every tick (liquidation.cpp).
  const LiquidationRecord* liquidation(int64_t id) const;
  // The account's liquidations, newest first; market -1: all.
  std::vector<const LiquidationRecord*> liquidationsOf(int64_t account, int market, size_t limit) const;

 private:
  // What one transaction or tick changed, by account, published at its end.
  struct Changes {
    std::map<int64_t, AccountChange> by_account;
    AccountChange& of(int64_t account) {
      auto& c = by_account[account];
      c.account = account;
      return c;
    }
  };
  // Why the order may not be placed now, checked before anything of it happens;
  // `with_margin` false for the orders of a group that close what its first opens.
  std::optional<TxRefusal> placementRefusal(int64_t account, const quorlin::tx::OrderInfo& info, int64_t now_ms,
                                            bool with_margin) const;
  // Whether the account can carry an order of this shape: margin on perpetuals (less what
  // `replacing`, the order being modified, holds now), funds on spot.
  std::optional<TxRefusal> fundsRefusal(int64_t account, const MarketSpec& m, const OrderShape& o, int64_t now_ms,
                                        const Order* replacing) const;
  double orderMargin(const Order& o) const;  // initial margin a live order holds
  // Places an order already checked: it trades, rests or waits for its trigger. Its index.
  int64_t enter(int64_t account, const quorlin::tx::OrderInfo& info, int64_t nonce, const std::string& hash,
                int64_t now_ms, Changes& changes);
  void match(Order& taker, const std::string& hash, int64_t now_ms, Changes& changes);
  void settle(Order& taker, Order* maker, int64_t maker_account, int64_t price, int64_t size, const std::string& hash,
              int64_t now_ms, Changes& changes);
  void applyToAccount(int64_t account, int market, bool is_ask, int64_t price, int64_t size, Fill& fill, bool taker,
                      Changes& changes);
  void finish(Order& o, OrderStatus status, int64_t now_ms, Changes& changes);
  void rest(Order& o, Changes& changes);
  Order* find(int64_t account, int market, int64_t index);
  int64_t closable(const Order& o) const;
  bool crosses(const Order& o, int64_t price) const { return o.is_ask ? price >= o.price : price <= o.price; }
  void publish(Changes& changes);
  void payFunding(int64_t hour, Changes& changes);
  std::variant<Json, TxRefusal> updateLeverage(int64_t account, const quorlin::tx::L2UpdateLeverageTxInfo& t,
                                               Changes& changes);
  std::variant<Json, TxRefusal> updateMargin(int64_t account, const quorlin::tx::L2UpdateMarginTxInfo& t,
                                             int64_t now_ms, Changes& changes);
  double unrealizedPnl(const Position& p, int64_t now_ms) const;
  // Liquidation (liquidation.cpp).
  void liquidateUnderwater(int64_t now_ms, Changes& changes);
  std::vector<RiskFigures> riskOf(int64_t account, int64_t now_ms) const;
  int64_t closeAtMark(int64_t account, Position& pos, int64_t now_ms, Changes& changes, LiquidationRecord& record);

  Accounts& accounts_;
  MarketData& markets_;
  OnChange on_change_;
  int64_t next_index_ = kFirstOrderIndex;
  int64_t next_fill_ = 1;
  std::map<int64_t, Order> orders_;  // every order, by index
  // Resting orders of each market and side in time order.
  std::map<int, std::deque<int64_t>> resting_bids_, resting_asks_;
  std::map<int64_t, std::map<int, Position>> positions_;
  std::map<int64_t, std::map<int, Holding>> holdings_;
  std::map<int64_t, int64_t> cancel_all_at_;  // account -> scheduled time, ms
  std::deque<Fill> fills_;
  std::map<int64_t, std::vector<int64_t>> fills_by_account_;
  int64_t funded_hour_ = -1;  // the last whole hour whose funding is paid
  std::vector<FundingPayment> fundings_;
  std::deque<LiquidationRecord> liquidations_;
};

const char* orderStatusText(OrderStatus s);

}  // namespace qdx
