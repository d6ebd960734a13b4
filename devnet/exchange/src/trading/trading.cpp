/*
 * Carries out account transactions on orders, positions, holdings and fills kept in memory, and
 * moves them on with the clock. For an order, execute checks it, enter stores it, match finds the
 * other side among resting orders and the market's own book, and settle has applyToAccount book
 * each side. The tick pays funding, runs scheduled cancels, expires and triggers orders, and then
 * liquidates. Ended orders stay in orders_, while the resting lists hold only indexes and are
 * swept of dead ones after each pass. What changed is gathered in a Changes and published once, at
 * the end; a refused transaction publishes nothing.
 */
#include "trading/trading.hpp"

#include <algorithm>
#include <cmath>

#include "accounts/fee_tiers.hpp"
#include "common/decimal.hpp"
#include "trading/account_config.hpp"
#include "trading/asset_margin.hpp"
#include "trading/order_limits.hpp"
#include "trading/route_transfer.hpp"

namespace qdx {
namespace tx = quorlin::tx;

namespace {
const TxRefusal kNotActive{kGivenOrderIsNotAnActiveOrder, "given order is not an active order"};
// USDC balances are whole millionths; dividing by this gives the USDC amounts in which values and
// requirements are computed.
constexpr double kMicro = 1e6;

// Types 2 to 5 wait as Pending until the mark reaches their trigger. Of these, 2 and 3 fire when
// the price moves against the position, 4 and 5 when it moves in its favour.
bool isTrigger(int type) { return type >= 2 && type <= 5; }
bool isStopLoss(int type) { return type == 2 || type == 3; }
}  // namespace

const char* orderStatusText(OrderStatus s) {
  switch (s) {
    case OrderStatus::Open:
      return "open";
    case OrderStatus::Pending:
      return "pending";
    case OrderStatus::Filled:
      return "filled";
    case OrderStatus::Canceled:
      return "canceled";
    case OrderStatus::CanceledPostOnly:
      return "canceled-post-only";
    case OrderStatus::CanceledReduceOnly:
      return "canceled-reduce-only";
    case OrderStatus::CanceledMargin:
      return "canceled-margin-not-allowed";
    case OrderStatus::Expired:
      return "canceled-expired";
    case OrderStatus::CanceledLiquidation:
      return "canceled-liquidation";
  }
  // Reached only by a value outside the enumerators, as each case above returns.
  return "canceled";
}

double Trading::markPrice(int market, int64_t now_ms) const {
  const MarketSpec* m = markets_.market(market);
  // An unknown market is priced 0 rather than refused, so callers look the market up themselves
  // where that matters.
  return m ? markets_.markPrice(*m, now_ms) : 0;
}

const Order* Trading::order(int64_t index) const {
  auto it = orders_.find(index);
  return it == orders_.end() ? nullptr : &it->second;
}

std::vector<const Order*> Trading::ordersOf(int64_t account, bool live) const {
  std::vector<const Order*> out;
  for (const auto& [i, o] : orders_)
    if (o.account == account && o.live() == live) out.push_back(&o);
  return out;
}

// An account without positions gets a shared empty map, so reading never adds a row to positions_.
const std::map<int, Position>& Trading::positionsOf(int64_t account) const {
  static const std::map<int, Position> none;
  auto it = positions_.find(account);
  return it == positions_.end() ? none : it->second;
}

const std::map<int, Trading::Holding>& Trading::holdingsOf(int64_t account) const {
  static const std::map<int, Holding> none;
  auto it = holdings_.find(account);
  return it == holdings_.end() ? none : it->second;
}

// Changes a spot holding by a signed amount, or returns false and leaves the amount as it was when
// that would take it below zero. The small tolerance lets a full withdrawal pass despite floating
// point error.
bool Trading::adjustHolding(int64_t account, int asset, double delta) {
  Holding& h = holdings_[account][asset];
  if (h.amount + delta < -1e-12) return false;
  // What leaves takes its share of the cost, so the average price stays the same: 4 units that
  // cost 100, less 1, keep a cost of 75. This must run before the amount changes. An increase adds
  // no cost.
  if (delta < 0 && h.amount > 0) h.cost *= (h.amount + delta) / h.amount;
  h.amount = std::max(0.0, h.amount + delta);
  return true;
}

// Ids are positions in fills_ counted from 1, which holds as long as settle appends the fills in
// the order it numbers them.
const Fill* Trading::fill(int64_t id) const {
  if (id < 1 || id > int64_t(fills_.size())) return nullptr;
  return &fills_[size_t(id - 1)];
}

// Newest first. A negative market means all of them, and the limit counts only the fills that
// match.
std::vector<const Fill*> Trading::fillsOf(int64_t account, int market, size_t limit) const {
  std::vector<const Fill*> out;
  auto it = fills_by_account_.find(account);
  if (it == fills_by_account_.end()) return out;
  for (auto i = it->second.rbegin(); i != it->second.rend() && out.size() < limit; ++i) {
    const Fill* f = fill(*i);
    if (market < 0 || f->market == market) out.push_back(f);
  }
  return out;
}

// An empty row is still worth showing when it carries a setting the account chose: isolated mode,
// or a margin fraction other than the market's default.
bool Trading::shows(const Position& p) const {
  return p.size != 0 || p.isolated() ||
         p.initial_margin_fraction != markets_.market(p.market)->fractions.default_initial;
}

double Trading::unrealizedPnl(const Position& p, int64_t now_ms) const {
  if (p.size == 0) return 0;
  const MarketSpec& m = *markets_.market(p.market);
  const double size = double(p.size) / double(pow10i(m.size_decimals));
  // The entry quote is positive on both sides while the size is signed, so its sign has to follow
  // the size. A short of 2 entered for 200 at a mark of 90 gives -180 + 200 = 20.
  return markPrice(p.market, now_ms) * size - (p.size > 0 ? p.entry_quote : -p.entry_quote);
}

// What backs the cross positions: collateral, margined assets after their haircut, and cross
// profit and loss. Margin set aside for isolated positions has already left the collateral, and
// their profit is left out as well. An unknown account is worth 0.
double Trading::accountValue(int64_t account, int64_t now_ms) const {
  const Account* a = accounts_.byIndex(account);
  if (!a) return 0;
  return double(a->collateral) / kMicro + marginedValue(*a, now_ms) + unrealizedPnl(account, now_ms);
}

double Trading::unrealizedPnl(int64_t account, int64_t now_ms) const {
  double v = 0;
  for (const auto& [market, p] : positionsOf(account))
    if (!p.isolated()) v += unrealizedPnl(p, now_ms);
  return v;
}

double Trading::marginedValue(const Account& a, int64_t now_ms) const {
  double v = 0;
  // Each asset counts at its index price times its loan-to-value: 2 units at 2,000 with "0.75" add
  // 3,000. An asset without reference data adds nothing.
  for (const auto& [asset_id, units] : a.margined_assets)
    if (const AssetSpec* asset = referenceAsset(asset_id))
      v += units * markets_.assetIndexPrice(*asset, now_ms) * std::stod(asset->loan_to_value);
  return v;
}

// Sums the cross positions at the mark. Fractions are in ten-thousandths, so a position worth
// 2,000 with a fraction of 300 needs 60 USDC.
double Trading::maintenanceRequirement(int64_t account, int64_t now_ms) const {
  double r = 0;
  for (const auto& [market, p] : positionsOf(account)) {
    if (p.isolated()) continue;
    const MarketSpec& m = *markets_.market(market);
    r += std::abs(double(p.size)) / double(pow10i(m.size_decimals)) * markPrice(market, now_ms) *
         m.fractions.maintenance / 10'000.0;
  }
  return r;
}

// Positions count at the mark with the fraction set on each of them, unlike maintenance, which
// uses the market's. The live orders add their own margin on top, so margin they hold cannot be
// spent twice.
double Trading::initialRequirement(int64_t account, int64_t now_ms) const {
  double r = 0;
  for (const auto& [market, p] : positionsOf(account)) {
    if (p.isolated()) continue;
    const MarketSpec& m = *markets_.market(market);
    r += std::abs(double(p.size)) / double(pow10i(m.size_decimals)) * markPrice(market, now_ms) *
         p.initial_margin_fraction / 10'000.0;
  }
  for (const auto& [i, o] : orders_)
    if (o.account == account) r += orderMargin(o);
  return r;
}

// Margin held by what is left of a live perpetual order, at the order's own price and the market's
// default fraction. It must stay the same formula as `needed` in fundsRefusal, which subtracts one
// from the other when an order is modified.
double Trading::orderMargin(const Order& o) const {
  if (!o.live() || o.reduce_only) return 0;
  const MarketSpec& m = *markets_.market(o.market);
  if (m.isSpot()) return 0;
  return double(o.remaining) / double(pow10i(m.size_decimals)) * double(o.price) / double(pow10i(m.price_decimals)) *
         m.fractions.default_initial / 10'000.0;
}

// Tells whether the account can afford the shape: a spot sell needs the asset, a spot buy the
// USDC, a perpetual order free initial margin. The account must exist. `replacing` is the order
// being modified, or null for a new one.
std::optional<TxRefusal> Trading::fundsRefusal(int64_t account, const MarketSpec& m, const OrderShape& o,
                                               int64_t now_ms, const Order* replacing) const {
  const Account& a = *accounts_.byIndex(account);
  const double price = double(o.price) / double(pow10i(m.price_decimals));
  const double size = double(o.size) / double(pow10i(m.size_decimals));
  if (m.isSpot()) {
    auto h = holdingsOf(account).find(m.base_asset_id);
    const double held = h == holdingsOf(account).end() ? 0 : h->second.amount;
    // A unified account pays out of its margin balance, as far as its positions leave it free.
    const double usdc = a.unified() ? std::min(double(a.collateral) / kMicro,
                                               accountValue(account, now_ms) - initialRequirement(account, now_ms))
                                    : double(a.spot_usdc) / kMicro;
    if (o.is_ask ? size > held + 1e-12 : price * size > usdc)
      return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
    return std::nullopt;
  }
  if (o.reduce_only) return std::nullopt;
  // A modified order gives back what it held before it asks for more; one that asks
  // for no more than it held leaves the account no worse, so it always passes.
  const double held = replacing ? orderMargin(*replacing) : 0;
  const double needed = price * size * m.fractions.default_initial / 10'000.0;
  if (replacing && needed <= held) return std::nullopt;
  // The old order's margin is inside the initial requirement, so it is taken out first. With a
  // value of 1,000, a requirement of 960 and 100 held by the old order, 140 is free: a need of 150
  // is refused, 140 passes.
  if (accountValue(account, now_ms) - (initialRequirement(account, now_ms) - held) < needed)
    return TxRefusal{kNotEnoughOrderMargin, "not enough order margin"};
  return std::nullopt;
}

// Checks one order without changing anything, so a group can be tested whole before any part is
// entered. The order of the checks decides which refusal a client sees when several apply.
std::optional<TxRefusal> Trading::placementRefusal(int64_t account, const tx::OrderInfo& info, int64_t now_ms,
                                                   bool with_margin) const {
  const MarketSpec* m = markets_.market(info.MarketIndex);
  if (!m || !m->active) return TxRefusal{kInvalidMarketIndex, "invalid market index"};
  // A delisted market only winds down: what closes positions, nothing that opens them.
  if (!m->listed && info.ReduceOnly != 1) return TxRefusal{kInvalidReduceOnlyMode, "invalid reduce only mode"};
  if (info.Type == 6) return TxRefusal{kUnsupportedOrderType, "unsupported order type"};
  // An order already past its own expiry would rest only to be expired on the next tick.
  if (info.OrderExpiry != 0 && info.OrderExpiry <= now_ms) return TxRefusal{kInvalidExpiry, "invalid expiry"};
  const OrderShape shape{info.IsAsk == 1, info.Type,  info.ReduceOnly == 1,
                         info.BaseAmount, info.Price, info.TriggerPrice};
  if (auto refusal = orderLimitRefusal(*m, shape, markPrice(m->id, now_ms))) return refusal;
  // Zero means the client gave no index, so many such orders may coexist. Any other index must be
  // unique among the account's live orders, because find returns the first match; it is free again
  // once its order has ended.
  if (info.ClientOrderIndex != 0)
    for (const auto& [i, o] : orders_)
      if (o.account == account && o.live() && o.client_index == info.ClientOrderIndex)
        return TxRefusal{kClientOrderIndexAlreadyExists, "client order index already exists"};
  // Enough margin (perpetuals) or enough to pay with (spot) for what the order may add.
  return with_margin ? fundsRefusal(account, *m, shape, now_ms, nullptr) : std::nullopt;
}

// The mark at which this position alone would bring the backing value down to the maintenance
// requirement, other markets staying put. Returns -1 when there is no position or no such price.
double Trading::liquidationPrice(int64_t account, int market, int64_t now_ms) const {
  auto it = positionsOf(account).find(market);
  if (it == positionsOf(account).end() || it->second.size == 0) return -1;
  const MarketSpec& m = *markets_.market(market);
  const double p = markPrice(market, now_ms);
  const double size = std::abs(double(it->second.size)) / double(pow10i(m.size_decimals));
  const double sign = it->second.size > 0 ? 1 : -1;
  const Position& pos = it->second;
  // An isolated position is backed by its allocated margin alone.
  const double value = pos.isolated() ? double(pos.allocated_margin) / kMicro + unrealizedPnl(pos, now_ms)
                                      : accountValue(account, now_ms);
  const double maintenance =
      pos.isolated() ? size * p * m.fractions.maintenance / 10'000.0 : maintenanceRequirement(account, now_ms);
  // Moving the price by x changes the value by sign × size × x and the maintenance by size ×
  // fraction × x; this solves for the price where they meet. A long of 1 at 100 with value 20 and
  // a 5 % fraction needs 5, so l = 100 + 15 / (0.05 - 1), about 84.21, where both are about 4.21.
  const double l = p + (value - maintenance) / (size * (m.fractions.maintenance / 10'000.0 - sign));
  if (!std::isfinite(l) || l < 0) return -1;
  // A result on the wrong side of the mark means maintenance is already not covered, so the
  // position is due at the present price.
  if ((sign > 0 && l >= p) || (sign < 0 && l <= p)) return p;
  return l;
}

std::variant<Json, TxRefusal> Trading::updateLeverage(int64_t account, const tx::L2UpdateLeverageTxInfo& t,
                                                      Changes& changes) {
  const MarketSpec* m = markets_.market(t.MarketIndex);
  if (!m || m->isSpot()) return TxRefusal{kInvalidMarketIndex, "invalid market index"};
  // The fraction is the inverse of leverage: 10'000 is the full value, 2'000 is five times. The
  // market's min_initial caps how high leverage can go.
  if (t.InitialMarginFraction < m->fractions.min_initial || t.InitialMarginFraction > 10'000)
    return TxRefusal{kInvalidInitialMarginFraction, "invalid initial margin fraction"};
  if (t.MarginMode > 1) return TxRefusal{kInvalidMarginMode, "invalid margin mode"};
  Position& p = positions_[account][m->id];
  p.market = m->id;
  // A new row starts at fraction 0. Without the market's default, shows() would take it for a
  // setting the account had changed.
  if (p.initial_margin_fraction == 0) p.initial_margin_fraction = m->fractions.default_initial;
  if (t.MarginMode != p.margin_mode) {
    // The mode belongs to the position: it changes only while there is nothing in the market.
    bool busy = p.size != 0;
    for (const auto& [i, o] : orders_) busy = busy || (o.account == account && o.market == m->id && o.live());
    if (busy) return TxRefusal{kMarginModeChangeOnActivePosition, "margin mode change on active position"};
  }
  p.initial_margin_fraction = t.InitialMarginFraction;
  p.margin_mode = t.MarginMode;
  changes.of(account).positions.insert(m->id);
  return Json::object();
}

// Moves USDC between the account's collateral and the margin of one open isolated position. Both
// sides change by the same integer, so the total is kept exactly.
std::variant<Json, TxRefusal> Trading::updateMargin(int64_t account, const tx::L2UpdateMarginTxInfo& t, int64_t now_ms,
                                                    Changes& changes) {
  const MarketSpec* m = markets_.market(t.MarketIndex);
  if (!m || m->isSpot()) return TxRefusal{kInvalidMarketIndex, "invalid market index"};
  auto it = positions_[account].find(m->id);
  if (it == positions_[account].end() || it->second.size == 0) return TxRefusal{kNoPositionFound, "no position found"};
  Position& p = it->second;
  if (!p.isolated()) return TxRefusal{kInvalidMarginMode, "invalid margin mode"};
  if (t.USDCAmount <= 0) return TxRefusal{kInvalidCollateralAmount, "invalid collateral amount"};
  Account& a = *accounts_.byIndex(account);
  const double amount = double(t.USDCAmount) / kMicro;
  if (t.Direction == 1) {  // add
    // The amount must come out of what the cross positions and open orders leave free, not just
    // out of the collateral.
    if (accountValue(account, now_ms) - initialRequirement(account, now_ms) < amount)
      return TxRefusal{kNotEnoughCollateral, "not enough collateral"};
    a.collateral -= t.USDCAmount;
    p.allocated_margin += t.USDCAmount;
  } else {  // remove: what stays must still carry the position's initial margin
    const double size = std::abs(double(p.size)) / double(pow10i(m->size_decimals));
    const double required = size * markPrice(m->id, now_ms) * p.initial_margin_fraction / 10'000.0;
    // Profit counts toward what stays. With 50 allocated, a profit of 10 and 40 required, removing
    // 20 passes and anything more is refused.
    if (double(p.allocated_margin) / kMicro + unrealizedPnl(p, now_ms) - amount < required)
      return TxRefusal{kNotEnoughCollateralIsolated, "not enough collateral"};
    a.collateral += t.USDCAmount;
    p.allocated_margin -= t.USDCAmount;
  }
  changes.of(account).positions.insert(m->id);
  changes.of(account).balances = true;
  return Json::object();
}

// Looks up a live order by either kind of index: from kFirstOrderIndex up it is the exchange's
// own, below that the client's. An order of another account or market, or one that has ended,
// gives null like one that does not exist.
Order* Trading::find(int64_t account, int market, int64_t index) {
  if (index >= kFirstOrderIndex) {
    auto it = orders_.find(index);
    if (it == orders_.end() || it->second.account != account || it->second.market != market || !it->second.live())
      return nullptr;
    return &it->second;
  }
  for (auto& [i, o] : orders_)
    if (o.account == account && o.market == market && o.client_index == index && o.live()) return &o;
  return nullptr;
}

// How much of the position an order on this side could close. With a long of 5, a sell gives 5 and
// a buy 0; no position gives 0.
int64_t Trading::closable(const Order& o) const {
  auto it = positionsOf(o.account).find(o.market);
  const int64_t size = it == positionsOf(o.account).end() ? 0 : it->second.size;
  if (o.is_ask ? size <= 0 : size >= 0) return 0;
  return std::abs(size);
}

// Ends an order without touching orders_ or the resting lists, so it may be called while either is
// being walked. The dead index is swept later.
void Trading::finish(Order& o, OrderStatus status, int64_t now_ms, Changes& changes) {
  o.status = status;
  o.updated_ms = now_ms;
  changes.of(o.account).orders.push_back(o.index);
}

void Trading::rest(Order& o, Changes& changes) {
  (o.is_ask ? resting_asks_ : resting_bids_)[o.market].push_back(o.index);
  changes.of(o.account).orders.push_back(o.index);
}

// Books one side of a fill on its account and writes that side's fee, profit and earlier position
// into the fill. Called by settle once for the taker and once for the maker, with is_ask turned
// round for the second.
void Trading::applyToAccount(int64_t account, int market, bool is_ask, int64_t price, int64_t size, Fill& fill,
                             bool taker, Changes& changes) {
  const MarketSpec& m = *markets_.market(market);
  Account* a = accounts_.byIndex(account);
  if (!a) return;  // the seeded book's owners keep no books
  const double p = double(price) / double(pow10i(m.price_decimals));
  const double q = double(size) / double(pow10i(m.size_decimals));
  const FeeTicks ticks = feeTicksOfTier(a->fee_tier).value_or(FeeTicks{});
  const int tick = taker ? (m.taker_fee_enabled ? ticks.taker : 0) : (m.maker_fee_enabled ? ticks.maker : 0);
  (taker ? fill.taker_fee_tick : fill.maker_fee_tick) = tick;
  // Ticks are millionths of the value: 200 ticks on a fill of 1,000 USDC is 0.2 USDC.
  const double rate = double(tick) / 1e6;
  double pnl = 0;
  // Every fee goes to the fee account, in what it was paid with.
  Account& fees = accounts_.feeAccount();
  if (m.isSpot()) {
    Holding& h = holdings_[account][m.base_asset_id];
    if (is_ask) {
      // A sale realizes profit against the average cost and takes that cost away. With 4 units
      // that cost 100, selling 1 at 30 gains 5 and leaves a cost of 75.
      const double avg = h.amount > 0 ? h.cost / h.amount : 0;
      pnl = (p - avg) * q;
      h.cost -= avg * q;
      h.amount -= q;
      const int64_t gross = int64_t(std::llround(p * q * kMicro));
      const int64_t net = int64_t(std::llround(p * q * (1 - rate) * kMicro));
      a->usdcOf(kRouteSpot) += net;
      // Taking the fee as the difference of the two rounded amounts means that seller and fee
      // account together get exactly the gross.
      fees.collateral += gross - net;
    } else {
      // A spot buy pays its fee in the bought asset.
      h.cost += p * q;
      h.amount += q * (1 - rate);
      if (rate > 0) holdings_[fees.index][m.base_asset_id].amount += q * rate;
      a->usdcOf(kRouteSpot) -= int64_t(std::llround(p * q * kMicro));
    }
    changes.of(account).balances = true;
  } else {
    Position& pos = positions_[account][market];
    pos.market = market;
    if (pos.initial_margin_fraction == 0) pos.initial_margin_fraction = m.fractions.default_initial;
    (taker ? fill.taker_size_before : fill.maker_size_before) = pos.size;
    (taker ? fill.taker_entry_before : fill.maker_entry_before) = pos.entry_quote;
    (taker ? fill.taker_imf : fill.maker_imf) = pos.initial_margin_fraction;
    const int64_t d = is_ask ? -size : size;
    // Isolated: what opens sets its initial margin aside; what closes frees its share.
    auto allocate = [&](double opened_q) {
      if (!pos.isolated()) return;
      // Half a unit opened at 2,000 with a fraction of 1'000 moves 100 USDC from the collateral
      // into the position.
      const int64_t margin = int64_t(std::llround(p * opened_q * pos.initial_margin_fraction / 10'000.0 * kMicro));
      pos.allocated_margin += margin;
      a->collateral -= margin;
    };
    // From flat or on the same side the fill only adds, so nothing is realized and the entry quote
    // grows by the fill's value.
    if (pos.size == 0 || (pos.size > 0) == (d > 0)) {
      pos.entry_quote += p * q;
      pos.size += d;
      allocate(q);
    } else {
      // Only the part up to the present size closes; the rest opens the other way. A long of 3
      // entered for 300 that sells 5 at 110 closes 3 for a profit of 30, then stands short 2 with
      // an entry quote of 220.
      const int64_t closing = std::min(std::abs(d), std::abs(pos.size));
      const double closing_q = double(closing) / double(pow10i(m.size_decimals));
      const double avg = pos.entry_quote / (std::abs(double(pos.size)) / double(pow10i(m.size_decimals)));
      pnl = (p - avg) * closing_q * (pos.size > 0 ? 1 : -1);
      if (pos.isolated()) {
        // A full close frees all that is left rather than a computed share, so rounding cannot
        // strand a remainder in an empty position.
        const int64_t freed =
            closing == std::abs(pos.size)
                ? pos.allocated_margin
                : int64_t(std::llround(double(pos.allocated_margin) * double(closing) / std::abs(double(pos.size))));
        pos.allocated_margin -= freed;
        a->collateral += freed;
      }
      // Taking off the closed part at the average leaves the average entry of the rest unchanged.
      pos.entry_quote -= avg * closing_q;
      pos.size += d;
      const int64_t opened = std::abs(d) - closing;
      if (opened > 0) {
        pos.entry_quote = p * double(opened) / double(pow10i(m.size_decimals));
        allocate(double(opened) / double(pow10i(m.size_decimals)));
      }
      // Setting the quote to zero clears any floating point residue, and the funding totals start
      // afresh with the next position. The realized profit is kept.
      if (pos.size == 0) pos.entry_quote = 0, pos.funding_paid = 0, pos.funding_discount = 0;
      pos.realized_pnl += pnl;
      a->collateral += int64_t(std::llround(pnl * kMicro));
    }
    // The fee is charged on the whole fill, whether it closed, opened or did both.
    const int64_t fee = int64_t(std::llround(p * q * rate * kMicro));
    a->collateral -= fee;
    fees.collateral += fee;
    changes.of(account).positions.insert(market);
    changes.of(account).balances = true;
  }
  (taker ? fill.taker_pnl : fill.maker_pnl) = pnl;
}

// Records one trade: updates the orders, books both accounts, then stores the fill. `maker` is
// null when the other side is the market's own book, and `size` must not exceed what either order
// has remaining.
void Trading::settle(Order& taker, Order* maker, int64_t maker_account, int64_t price, int64_t size,
                     const std::string& hash, int64_t now_ms, Changes& changes) {
  Fill f;
  f.id = next_fill_++;
  f.market = taker.market;
  f.price = price;
  f.size = size;
  f.taker_order = taker.index;
  f.taker_client = taker.client_index;
  f.taker_account = taker.account;
  f.taker_is_ask = taker.is_ask;
  f.maker_account = maker_account;
  f.maker_order = maker ? maker->index : 0;
  f.maker_client = maker ? maker->client_index : 0;
  f.tx_hash = hash;
  f.time_ms = now_ms;
  const MarketSpec& m = *markets_.market(taker.market);
  const double quote =
      double(price) / double(pow10i(m.price_decimals)) * double(size) / double(pow10i(m.size_decimals));
  for (Order* o : {&taker, maker}) {
    if (!o) continue;
    o->remaining -= size;
    o->filled += size;
    o->filled_quote += quote;
    o->updated_ms = now_ms;
    if (o->remaining == 0) o->status = OrderStatus::Filled;
    changes.of(o->account).orders.push_back(o->index);
  }
  applyToAccount(taker.account, taker.market, taker.is_ask, price, size, f, true, changes);
  applyToAccount(maker_account, taker.market, !taker.is_ask, price, size, f, false, changes);
  // Stored only now because both applyToAccount calls write into f; a copy made earlier would lack
  // their fees and profits.
  fills_.push_back(f);
  for (int64_t acc : {taker.account, maker_account}) {
    if (!accounts_.byIndex(acc)) continue;
    fills_by_account_[acc].push_back(f.id);
    changes.of(acc).fills.push_back(f.id);
  }
}

// Trades the taker against the other side until it is filled, its limit no longer crosses or
// nothing is left to take. Each fill is at the resting side's price. The caller decides what
// becomes of any remainder.
void Trading::match(Order& taker, const std::string& hash, int64_t now_ms, Changes& changes) {
  const Book& book = markets_.book(taker.market);
  const std::vector<Level>& levels = taker.is_ask ? book.bids : book.asks;
  auto& makers = (taker.is_ask ? resting_bids_ : resting_asks_)[taker.market];
  // A delisted market's orders that would open positions wait: they take no fills.
  const bool listed = markets_.market(taker.market)->listed;
  // How far this call has eaten into the market's own book is tracked here alone; the Book itself
  // is not written.
  size_t level = 0;
  int64_t level_left = levels.empty() ? 0 : levels[0].size;
  while (taker.remaining > 0) {
    if (taker.reduce_only) {
      // Worked out again on each round, since each fill shrinks the position. A reduce-only sell
      // of 5 against a long of 3 is cut to 3, so it cannot turn the position round.
      const int64_t cap = closable(taker);
      if (cap == 0) break;
      taker.remaining = std::min(taker.remaining, cap);
    }
    // The best resting order of another account: best price, then the earliest.
    Order* best = nullptr;
    for (int64_t i : makers) {
      Order& o = orders_.at(i);
      if (!o.live() || o.account == taker.account || (!listed && !o.reduce_only)) continue;
      // The strict comparison keeps the earlier order when prices are equal. Orders of the taker's
      // own account were skipped above, so an account never trades with itself.
      if (!best || (taker.is_ask ? o.price > best->price : o.price < best->price)) best = &o;
    }
    // Steps past used-up levels, and past ones that were empty from the start.
    while (level < levels.size() && level_left == 0) {
      if (++level < levels.size()) level_left = levels[level].size;
    }
    const bool seeded = level < levels.size();
    // At an equal price an account's resting order goes before the market's own book.
    const bool own_first =
        best && (!seeded || (taker.is_ask ? best->price >= levels[level].price : best->price <= levels[level].price));
    if (own_first) {
      if (!crosses(taker, best->price)) break;
      settle(taker, best, best->account, best->price, std::min(taker.remaining, best->remaining), hash, now_ms,
             changes);
    } else if (seeded) {
      if (!crosses(taker, levels[level].price)) break;
      const int64_t size = std::min(taker.remaining, level_left);
      level_left -= size;
      settle(taker, nullptr, taker.is_ask ? kBidOwner : kAskOwner, levels[level].price, size, hash, now_ms, changes);
    } else {
      break;
    }
  }
  // Only the makers' side is swept here. If the taker was itself resting, its index is in the
  // other list, which execute and tick sweep at their end.
  std::erase_if(makers, [&](int64_t i) { return !orders_.at(i).live(); });
}

// Stores an order that has passed placementRefusal and trades it at once where its kind allows. An
// index is returned whatever comes of the order, so it may already be filled, canceled or waiting;
// the status tells which.
int64_t Trading::enter(int64_t account, const tx::OrderInfo& info, int64_t nonce, const std::string& hash,
                       int64_t now_ms, Changes& changes) {
  const MarketSpec* m = markets_.market(info.MarketIndex);
  Order o;
  o.index = next_index_;
  o.client_index = info.ClientOrderIndex;
  o.account = account;
  o.market = m->id;
  o.is_ask = info.IsAsk == 1;
  o.type = info.Type;
  o.time_in_force = info.TimeInForce;
  o.reduce_only = info.ReduceOnly == 1;
  o.price = info.Price;
  o.trigger = info.TriggerPrice;
  o.initial = o.remaining = info.BaseAmount;
  o.expiry_ms = info.OrderExpiry;
  o.nonce = nonce;
  o.created_ms = o.updated_ms = now_ms;

  ++next_index_;
  // From here on the stored order is used, not the local copy, since match, finish and rest change
  // it in place.
  Order& placed = orders_.emplace(o.index, o).first->second;
  changes.of(account).orders.push_back(placed.index);
  if (isTrigger(placed.type)) {
    placed.status = OrderStatus::Pending;
    return placed.index;
  }
  // With nothing to close, a reduce-only order ends here instead of resting.
  if (placed.reduce_only && closable(placed) == 0) {
    finish(placed, OrderStatus::CanceledReduceOnly, now_ms, changes);
    return placed.index;
  }
  if (placed.type == 0 && placed.time_in_force == 2) {
    // Post-only: refused whole when it would take anything.
    const Book& book = markets_.book(placed.market);
    const auto& levels = placed.is_ask ? book.bids : book.asks;
    bool takes = !levels.empty() && crosses(placed, levels.front().price);
    for (int64_t i : (placed.is_ask ? resting_bids_ : resting_asks_)[placed.market]) {
      const Order& r = orders_.at(i);
      // The account's own orders do not count, just as match would pass over them.
      takes = takes || (r.live() && r.account != account && crosses(placed, r.price));
    }
    if (takes) {
      finish(placed, OrderStatus::CanceledPostOnly, now_ms, changes);
      return placed.index;
    }
  }
  match(placed, hash, now_ms, changes);
  if (placed.remaining > 0) {
    // Market orders and those with time in force 0 never rest: what was not filled at once is
    // canceled, and the fills already made stand.
    if (placed.type == 1 || placed.time_in_force == 0)
      finish(placed, OrderStatus::Canceled, now_ms, changes);
    else
      rest(placed, changes);
  }
  return placed.index;
}

// Runs one transaction for an account that must exist. Refusals return straight away, before
// publish, so listeners hear only of transactions that went through.
std::variant<Json, TxRefusal> Trading::execute(const AnyTx& t, const std::string& hash, int64_t now_ms) {
  const int64_t account = headerOf(t).AccountIndex;
  const int64_t nonce = headerOf(t).Nonce;
  Changes changes;
  std::variant<Json, TxRefusal> out = Json::object();
  const Account& owner = *accounts_.byIndex(account);
  if (auto* create = std::get_if<tx::L2CreateOrderTxInfo>(&t)) {
    if (auto refusal = makerOnlyRefusal(owner, headerOf(t).ApiKeyIndex, create->Order)) return *refusal;
    if (auto refusal = placementRefusal(account, create->Order, now_ms, true)) return *refusal;
    out = Json{{"i", enter(account, create->Order, nonce, hash, now_ms, changes)}};
  } else if (auto* group = std::get_if<tx::L2CreateGroupedOrdersTxInfo>(&t)) {
    // The first order trades now; the others wait for their trigger (sizes 0 take the first's).
    std::vector<tx::OrderInfo> infos(group->Orders.begin(), group->Orders.end());
    for (auto& info : infos)
      if (info.BaseAmount == 0) info.BaseAmount = infos[0].BaseAmount;
    // The whole group is checked before any of it trades, so a refusal leaves nothing
    // behind. Only the first order opens: the others close what it opens (or are
    // reduce-only), so they carry no margin of their own.
    for (size_t k = 0; k < infos.size(); ++k) {
      if (auto refusal = makerOnlyRefusal(owner, headerOf(t).ApiKeyIndex, infos[k])) return *refusal;
      if (auto refusal = placementRefusal(account, infos[k], now_ms, k == 0)) return *refusal;
    }
    Json placed = Json::array();
    for (const auto& info : infos) placed.push_back(enter(account, info, nonce, hash, now_ms, changes));
    auto at = [&](size_t k) -> Order& { return orders_.at(placed[k].get<int64_t>()); };
    const size_t n = placed.size();
    if (group->GroupingType == 1 || group->GroupingType == 3) {
      // The links are made after entering because only then are the indexes known. They hold each
      // child back in tick until the first order has filled or ended.
      for (size_t k = 1; k < n; ++k) {
        at(k).parent = at(0).index;
        at(k).awaiting_parent = true;
        at(0).children.push_back(at(k).index);
      }
    }
    // Siblings cancel each other: when one fires, tick ends the other. In type 2 they are the two
    // orders themselves, in type 3 the two children of the first.
    if (group->GroupingType == 2 && n == 2) at(0).sibling = at(1).index, at(1).sibling = at(0).index;
    if (group->GroupingType == 3 && n == 3) at(1).sibling = at(2).index, at(2).sibling = at(1).index;
    out = Json{{"i", placed[0]}, {"orders", placed}};
  } else if (auto* cancel = std::get_if<tx::L2CancelOrderTxInfo>(&t)) {
    Order* o = find(account, cancel->MarketIndex, cancel->Index);
    if (!o) return kNotActive;
    finish(*o, OrderStatus::Canceled, now_ms, changes);
    out = Json{{"i", o->index}};
  } else if (auto* modify = std::get_if<tx::L2ModifyOrderTxInfo>(&t)) {
    Order* o = find(account, modify->MarketIndex, modify->Index);
    if (!o) return kNotActive;
    // The new size is the order's total, not what remains, and 0 keeps the old one. With 3 filled,
    // a change to 10 leaves 7 and a change to 3 is refused.
    if (modify->BaseAmount != 0 && modify->BaseAmount <= o->filled)
      return TxRefusal{kInvalidBaseAmount, "invalid base amount"};
    // Checked as the order it becomes: its limits and price band, then the margin (or
    // spot funds) of what will remain of it.
    const MarketSpec& m = *markets_.market(o->market);
    if (!m.listed && !o->reduce_only) return TxRefusal{kInvalidReduceOnlyMode, "invalid reduce only mode"};
    OrderShape shape{o->is_ask,      o->type,
                     o->reduce_only, modify->BaseAmount != 0 ? modify->BaseAmount : o->initial,
                     modify->Price,  modify->TriggerPrice};
    if (auto refusal = orderLimitRefusal(m, shape, markPrice(o->market, now_ms))) return *refusal;
    // The limits above apply to the total size, but only the unfilled part still needs funds.
    shape.size -= o->filled;
    if (auto refusal = fundsRefusal(account, m, shape, now_ms, o)) return *refusal;
    if (modify->BaseAmount != 0) {
      o->initial = modify->BaseAmount;
      o->remaining = modify->BaseAmount - o->filled;
    }
    o->price = modify->Price;
    o->trigger = modify->TriggerPrice;
    o->updated_ms = now_ms;
    changes.of(account).orders.push_back(o->index);
    // A new price may cross, so an open order tries to trade at once. A Pending one is left to
    // tick, which compares the new trigger with the mark.
    if (o->status == OrderStatus::Open) match(*o, hash, now_ms, changes);
    out = Json{{"i", o->index}};
  } else if (auto* all = std::get_if<tx::L2CancelAllOrdersTxInfo>(&t)) {
    // Mode 0 cancels now, 1 schedules it at Time (the dead man's switch), 2 drops the schedule.
    if (all->TimeInForce == 1) {
      // A second schedule replaces the first, as there is one per account. No order changes until
      // tick reaches the time.
      cancel_all_at_[account] = all->Time;
    } else if (all->TimeInForce == 2) {
      cancel_all_at_.erase(account);
    } else {
      for (auto& [i, o] : orders_)
        if (o.account == account && o.live()) finish(o, OrderStatus::Canceled, now_ms, changes);
    }
  } else if (auto* leverage = std::get_if<tx::L2UpdateLeverageTxInfo>(&t)) {
    auto r = updateLeverage(account, *leverage, changes);
    if (std::holds_alternative<TxRefusal>(r)) return r;
  } else if (auto* margin = std::get_if<tx::L2UpdateMarginTxInfo>(&t)) {
    auto r = updateMargin(account, *margin, now_ms, changes);
    if (std::holds_alternative<TxRefusal>(r)) return r;
  } else if (auto* transfer = std::get_if<tx::L2TransferTxInfo>(&t); transfer && isRouteTransfer(*transfer)) {
    const double free = accountValue(account, now_ms) - initialRequirement(account, now_ms);
    // Rounded down, so a fraction of a millionth is never given away beyond what is free; a
    // shortfall counts as 0.
    const int64_t free_micro = free > 0 ? int64_t(std::floor(free * kMicro)) : 0;
    if (auto refusal = transferBetweenRoutes(*accounts_.byIndex(account), *transfer, free_micro)) return *refusal;
    changes.of(account).balances = true;
  } else if (auto* moved = std::get_if<tx::L2TransferTxInfo>(&t); moved && isAssetMarginTransfer(*moved)) {
    auto held = holdings_[account].find(moved->AssetIndex);
    const AssetSpec* asset = referenceAsset(moved->AssetIndex);
    // Gathers what limits the move: the units held on the spot side, the free margin and the
    // price. All of it is read before moveAssetMargin changes the account.
    const MarginRoom room{held == holdings_[account].end() ? 0 : held->second.amount,
                          accountValue(account, now_ms) - initialRequirement(account, now_ms),
                          asset ? markets_.assetIndexPrice(*asset, now_ms) : 0};
    auto r = moveAssetMargin(*accounts_.byIndex(account), *moved, room);
    if (auto* refusal = std::get_if<TxRefusal>(&r)) return *refusal;
    // The returned number is the signed change to the spot holding, the counterpart of what the
    // account's margined assets gained or lost.
    adjustHolding(account, moved->AssetIndex, std::get<double>(r));
    changes.of(account).balances = true;
  } else if (std::holds_alternative<tx::L2UpdateAccountConfigTxInfo>(t) ||
             std::holds_alternative<tx::L2UpdateAccountAssetConfigTxInfo>(t)) {
    // Taken before the change, so the new configuration is judged against the account as it
    // stands; the loop fills in whether live spot orders exist.
    AccountHealth health{accountValue(account, now_ms), initialRequirement(account, now_ms), false};
    for (const Order* o : ordersOf(account, true))
      if (markets_.market(o->market)->isSpot()) health.has_open_spot_orders = true;
    out = *applyAccountConfig(*accounts_.byIndex(account), t, health);
    if (std::holds_alternative<TxRefusal>(out)) return out;
    changes.of(account).balances = true;
  } else {
    // Other transfers, withdrawals, pools and staking have no books here: say so
    // rather than report a success that moved nothing.
    return TxRefusal{kUnsupportedTxType, "unsupported tx type"};
  }
  // Cancels and fills leave dead indexes behind. match passes over them, but without this sweep
  // the lists it scans would keep growing.
  for (auto& [market, ids] : resting_bids_) std::erase_if(ids, [&](int64_t i) { return !orders_.at(i).live(); });
  for (auto& [market, ids] : resting_asks_) std::erase_if(ids, [&](int64_t i) { return !orders_.at(i).live(); });
  publish(changes);
  return out;
}

// Newest payments first; a negative market takes them all.
std::vector<const FundingPayment*> Trading::fundingsOf(int64_t account, int market, size_t limit) const {
  std::vector<const FundingPayment*> out;
  for (auto it = fundings_.rbegin(); it != fundings_.rend() && out.size() < limit; ++it)
    if (it->account == account && (market < 0 || it->market == market)) out.push_back(&*it);
  return out;
}

// Settles one hour for every open position in a tradable market whose owner has an account. Mark
// and rate are those of that hour, not of the present, so hours caught up late are charged at
// their own prices.
void Trading::payFunding(int64_t hour, Changes& changes) {
  constexpr int64_t kHourMs = 3'600'000;
  for (auto& [account, positions] : positions_) {
    Account* a = accounts_.byIndex(account);
    if (!a) continue;
    for (auto& [market, p] : positions) {
      const MarketSpec& m = *markets_.market(market);
      if (p.size == 0 || !m.tradable()) continue;
      const double rate = markets_.model().fundingRatePercent(m, hour);
      const double size = double(p.size) / double(pow10i(m.size_decimals));
      // The signed size gives the direction: at 0.01 percent and a mark of 1,000 a long of 2 pays
      // 0.2 USDC and a short of 2 receives it.
      const double paid = size * markPrice(market, hour * kHourMs) * rate / 100;  // longs pay a positive rate
      // Rounded once, and the same figure goes to the balance, the position's total and the
      // record, so the three agree.
      const int64_t micro = int64_t(std::llround(paid * kMicro));
      // The rebate of a discounted market is owed on what was paid, never on what was received.
      const int64_t discount_micro = micro > 0 ? int64_t(std::llround(double(micro) * m.funding_discount)) : 0;
      a->collateral -= micro;
      p.funding_paid += double(micro) / kMicro;
      p.funding_discount += double(discount_micro) / kMicro;
      // The record is seen from the account's side, so an amount paid is stored as negative, the
      // opposite of funding_paid.
      fundings_.push_back({int64_t(fundings_.size()) + 1, account, market, hour * kHourMs, -double(micro) / kMicro,
                           rate, p.size, double(discount_micro) / kMicro});
      AccountChange& c = changes.of(account);
      c.positions.insert(market);
      c.balances = true;
      // Adds up per market, because one tick may pay several hours before anything is published.
      auto& round = c.funding[market];
      round.first += double(micro) / kMicro;
      round.second += double(discount_micro) / kMicro;
    }
  }
}

// Pays the current hour on demand. funded_hour_ stays as it is, so the regular payments in tick go
// on unaffected.
void Trading::payFundingNow(int64_t now_ms) {
  Changes changes;
  payFunding(now_ms / 3'600'000, changes);
  publish(changes);
}

void Trading::tick(int64_t now_ms) {
  Changes changes;
  // Funding is paid on each whole hour the clock passes (at most the last day's after a jump).
  const int64_t hour = now_ms / 3'600'000;
  // The first tick only notes the hour, so nothing is charged for time before the exchange ran.
  if (funded_hour_ < 0) funded_hour_ = hour;
  // With hour 10 paid and the clock at 12, hours 11 and 12 are paid. After a jump to 100 it starts
  // at 77, which makes 24 payments.
  for (int64_t h = std::max(funded_hour_ + 1, hour - 23); h <= hour; ++h) payFunding(h, changes);
  funded_hour_ = hour;
  for (auto it = cancel_all_at_.begin(); it != cancel_all_at_.end();) {
    if (it->second > now_ms) {
      ++it;
      continue;
    }
    for (auto& [i, o] : orders_)
      if (o.account == it->first && o.live()) finish(o, OrderStatus::Canceled, now_ms, changes);
    // A schedule works once: it is dropped after canceling, and orders placed later are not
    // touched by it.
    it = cancel_all_at_.erase(it);
  }
  // Nothing in this loop adds or removes entries of orders_, so the walk stays valid while orders
  // trade and end.
  for (auto& [i, o] : orders_) {
    if (!o.live()) continue;
    // Expiry comes before the trigger check, so an order that is due to expire does not fire in
    // the same tick. An expiry of 0 means none.
    if (o.expiry_ms > 0 && now_ms >= o.expiry_ms) {
      finish(o, OrderStatus::Expired, now_ms, changes);
      continue;
    }
    // On a delisted market only what reduces positions still trades; the rest waits to be cancelled.
    if (!o.reduce_only && !markets_.market(o.market)->listed) continue;
    if (o.status == OrderStatus::Pending && o.awaiting_parent) {
      const Order& parent = orders_.at(o.parent);
      // Children wait while the parent can still fill. Once it is complete, or has ended with at
      // least a partial fill, there is something for them to close.
      if (parent.live() && parent.remaining > 0) continue;
      if (parent.filled == 0) {
        finish(o, OrderStatus::Canceled, now_ms, changes);  // the parent ended unfilled
        continue;
      }
      o.awaiting_parent = false;
      changes.of(o.account).orders.push_back(o.index);
    }
    if (o.status == OrderStatus::Pending) {
      // Triggers are in the market's integer price units, so the mark is scaled to match: 1,999.5
      // with two decimals becomes 199,950.
      const double mark = markPrice(o.market, now_ms) * double(pow10i(markets_.market(o.market)->price_decimals));
      const bool above = mark >= double(o.trigger), below = mark <= double(o.trigger);
      // A sell stop-loss fires once the mark falls to its trigger, a sell take-profit once it
      // rises to it; buys are the mirror image. Touching the trigger is enough.
      const bool fire = isStopLoss(o.type) ? (o.is_ask ? below : above) : (o.is_ask ? above : below);
      if (!fire) continue;
      o.status = OrderStatus::Open;
      o.triggered = true;
      if (o.initial == 0) {
        // Tied to the position (size 0): it closes whatever the position is when it fires.
        o.initial = o.remaining = closable(o);
        if (o.initial == 0) {
          finish(o, OrderStatus::CanceledReduceOnly, now_ms, changes);
          continue;
        }
      }
      // The sibling is ended before this order trades, so the two cannot both fill.
      if (o.sibling != 0) {
        Order& other = orders_.at(o.sibling);
        if (other.live()) finish(other, OrderStatus::Canceled, now_ms, changes);
      }
      match(o, "", now_ms, changes);
      if (o.remaining > 0 && o.live()) {
        // The market kinds, 2 and 4, and orders with time in force 0 drop what did not fill; the
        // others rest at their limit price. They were in no resting list while Pending, so rest
        // has to add them now.
        if (o.type == 2 || o.type == 4 || o.time_in_force == 0)
          finish(o, OrderStatus::Canceled, now_ms, changes);
        else
          rest(o, changes);
      }
      continue;
    }
    // A resting order the moving book has come to trades as if it arrived now.
    const Book& book = markets_.book(o.market);
    const auto& levels = o.is_ask ? book.bids : book.asks;
    // The order takes the book's price, which is at least as good as its own. Any remainder needs
    // no call to rest, as its index is already in the list.
    if (!levels.empty() && crosses(o, levels.front().price)) match(o, "", now_ms, changes);
  }
  // Comes after funding and all fills of this tick, so accounts are judged on their final balances
  // and positions.
  liquidateUnderwater(now_ms, changes);
  for (auto& [market, ids] : resting_bids_) std::erase_if(ids, [&](int64_t i) { return !orders_.at(i).live(); });
  for (auto& [market, ids] : resting_asks_) std::erase_if(ids, [&](int64_t i) { return !orders_.at(i).live(); });
  publish(changes);
}

// Calls the listener once per changed account. It must run after all state is written, so that the
// listener reads the finished result.
void Trading::publish(Changes& changes) {
  if (!on_change_) return;
  for (auto& [account, change] : changes.by_account) {
    // One order may be noted several times in a pass, by enter, settle and finish for example.
    // Sorting first is what lets unique drop every repeat, as it compares neighbours only.
    std::sort(change.orders.begin(), change.orders.end());
    change.orders.erase(std::unique(change.orders.begin(), change.orders.end()), change.orders.end());
    on_change_(change);
  }
}

}  // namespace qdx
