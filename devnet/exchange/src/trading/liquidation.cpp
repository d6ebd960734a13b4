// Liquidation: a cross account whose value falls below its maintenance requirement
// loses every cross position, an isolated position below its own requirement
// loses itself. Each is closed whole at the mark against the exchange (no book is
// walked), the market's liquidation fee is charged on the closed value out of what
// is left, and the account's orders in that market are cancelled. A loss beyond
// the margin is not carried as debt: the collateral (cross) or the allocated margin
// (isolated) stops at zero.
#include <algorithm>
#include <cmath>

#include "common/decimal.hpp"
#include "trading/trading.hpp"

namespace qdx {

namespace {
constexpr double kMicro = 1e6;

// The market's liquidation fee ("1.0000" is one percent) as a rate.
double liquidationFeeRate(const MarketSpec& m) { return double(parseScaled(m.liquidation_fee, 4).value_or(0)) / 1e6; }
}  // namespace

std::vector<RiskFigures> Trading::riskOf(int64_t account, int64_t now_ms) const {
  const Account* a = accounts_.byIndex(account);
  RiskFigures cross;
  cross.value = accountValue(account, now_ms);
  cross.initial = initialRequirement(account, now_ms);
  cross.maintenance = maintenanceRequirement(account, now_ms);
  cross.collateral = a ? double(a->collateral) / kMicro : 0;
  std::vector<RiskFigures> out{cross};
  for (const auto& [market, p] : positionsOf(account)) {
    const MarketSpec& m = *markets_.market(market);
    const double notional = std::abs(double(p.size)) / double(pow10i(m.size_decimals)) * markPrice(market, now_ms);
    if (!p.isolated()) {
      out[0].closeout += notional * m.fractions.closeout / 10'000.0;
      continue;
    }
    if (p.size == 0 && p.allocated_margin == 0) continue;
    RiskFigures f;
    f.market = market;
    f.collateral = double(p.allocated_margin) / kMicro;
    f.value = f.collateral + unrealizedPnl(p, now_ms);
    f.initial = notional * p.initial_margin_fraction / 10'000.0;
    f.maintenance = notional * m.fractions.maintenance / 10'000.0;
    f.closeout = notional * m.fractions.closeout / 10'000.0;
    out.push_back(f);
  }
  return out;
}

int64_t Trading::closeAtMark(int64_t account, Position& pos, int64_t now_ms, Changes& changes,
                             LiquidationRecord& record) {
  const MarketSpec& m = *markets_.market(pos.market);
  Account& a = *accounts_.byIndex(account);
  const double mark = markPrice(pos.market, now_ms);
  const int64_t price = std::max<int64_t>(1, std::llround(mark * double(pow10i(m.price_decimals))));
  const double p = double(price) / double(pow10i(m.price_decimals));
  const int64_t size = std::abs(pos.size);
  const double q = double(size) / double(pow10i(m.size_decimals));
  const double sign = pos.size > 0 ? 1 : -1;
  const double pnl = (p - pos.entry_quote / q) * q * sign;
  const double rate = liquidationFeeRate(m);

  Fill f;
  f.id = next_fill_++;
  f.market = pos.market;
  f.price = price;
  f.size = size;
  f.taker_account = account;
  f.taker_is_ask = pos.size > 0;  // a long is sold, a short bought back
  f.maker_account = pos.size > 0 ? kBidOwner : kAskOwner;
  f.taker_size_before = pos.size;
  f.taker_entry_before = pos.entry_quote;
  f.taker_imf = pos.initial_margin_fraction;
  f.taker_pnl = pnl;
  f.taker_fee_tick = int(std::lround(rate * 1e6));
  f.time_ms = now_ms;
  f.liquidation = true;

  // What the position stood on, after its loss or gain; the fee comes out of that.
  double fee = 0;
  if (pos.isolated()) {
    const double left = double(pos.allocated_margin) / kMicro + pnl;
    fee = std::clamp(p * q * rate, 0.0, std::max(0.0, left));
    a.collateral += std::llround(std::max(0.0, left - fee) * kMicro);
    pos.allocated_margin = 0;
  } else {
    a.collateral += std::llround(pnl * kMicro);
    fee = std::clamp(p * q * rate, 0.0, std::max(0.0, double(a.collateral) / kMicro));
    a.collateral -= std::llround(fee * kMicro);
  }
  pos.realized_pnl += pnl;
  pos.size = 0;
  pos.entry_quote = 0;
  pos.funding_paid = 0;
  pos.funding_discount = 0;

  for (auto& [i, o] : orders_)
    if (o.account == account && o.market == pos.market && o.live())
      finish(o, OrderStatus::CanceledLiquidation, now_ms, changes);

  fills_.push_back(f);
  fills_by_account_[account].push_back(f.id);
  AccountChange& c = changes.of(account);
  c.fills.push_back(f.id);
  c.positions.insert(pos.market);
  c.balances = true;

  record.market = pos.market;
  record.price = price;
  record.size = size;
  record.fee = fee;
  record.fee_tick = f.taker_fee_tick;
  record.fill = f.id;
  return f.id;
}

void Trading::liquidateUnderwater(int64_t now_ms, Changes& changes) {
  for (auto& [account, positions] : positions_) {
    Account* a = accounts_.byIndex(account);
    if (!a) continue;
    std::vector<int> closing;
    bool cross_open = false;
    for (const auto& [market, p] : positions) {
      if (p.size == 0) continue;
      if (!p.isolated()) {
        cross_open = true;
        continue;
      }
      const MarketSpec& m = *markets_.market(market);
      const double notional = std::abs(double(p.size)) / double(pow10i(m.size_decimals)) * markPrice(market, now_ms);
      if (double(p.allocated_margin) / kMicro + unrealizedPnl(p, now_ms) <
          notional * m.fractions.maintenance / 10'000.0)
        closing.push_back(market);
    }
    if (cross_open && accountValue(account, now_ms) < maintenanceRequirement(account, now_ms))
      for (const auto& [market, p] : positions)
        if (p.size != 0 && !p.isolated()) closing.push_back(market);
    if (closing.empty()) continue;

    LiquidationRecord base;
    base.account = account;
    base.time_ms = now_ms;
    base.before = riskOf(account, now_ms);
    for (const auto& [market, p] : positions) {
      if (p.size == 0) continue;
      base.positions.push_back(p);
      base.marks[market] = markPrice(market, now_ms);
    }
    std::vector<LiquidationRecord> records;
    for (int market : closing) {
      records.push_back(base);
      closeAtMark(account, positions.at(market), now_ms, changes, records.back());
    }
    // The insurance fund takes what the collateral cannot pay.
    if (a->collateral < 0) a->collateral = 0;
    const std::vector<RiskFigures> after = riskOf(account, now_ms);
    for (LiquidationRecord& r : records) {
      r.id = int64_t(liquidations_.size()) + 1;
      r.after = after;
      r.collateral_after = a->collateral;
      r.spot_usdc_after = a->spot_usdc;
      liquidations_.push_back(std::move(r));
      changes.of(account).liquidations.push_back(liquidations_.back().id);
    }
  }
}

const LiquidationRecord* Trading::liquidation(int64_t id) const {
  if (id < 1 || id > int64_t(liquidations_.size())) return nullptr;
  return &liquidations_[size_t(id - 1)];
}

std::vector<const LiquidationRecord*> Trading::liquidationsOf(int64_t account, int market, size_t limit) const {
  std::vector<const LiquidationRecord*> out;
  for (auto it = liquidations_.rbegin(); it != liquidations_.rend() && out.size() < limit; ++it)
    if (it->account == account && (market < 0 || it->market == market)) out.push_back(&*it);
  return out;
}

}  // namespace qdx
