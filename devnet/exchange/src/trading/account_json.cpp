/*
 * Turns order, position, fill, balance and liquidation records into JSON through const references,
 * keeping no state of its own. snapshot picks a channel's payload by its kind and calls the
 * matching builder; orders, positions and fills gather records into objects keyed by market and
 * leave each record to order, position and fill. position and liquidation meet in positionAt: the
 * first passes the mark and liquidation price as of now, the second the mark kept in its record.
 * Stored integers become decimal text through the market's own price and size decimals, so a
 * record's market has to exist in markets_.
 */
#include "trading/account_json.hpp"

#include <cmath>

#include "common/decimal.hpp"

namespace qdx {

namespace {

// The array position is the order's type number, so new names may only be appended: type 3 reads
// "stop-loss-limit", and orderLimitRefusal relies on the same numbering. A number outside 0 to 6
// reads as "limit" instead of running past the array.
const char* typeText(int type) {
  static const char* names[] = {"limit", "market", "stop-loss", "stop-loss-limit", "take-profit", "take-profit-limit",
                                "twap"};
  return type >= 0 && type <= 6 ? names[type] : "limit";
}

// Indexed like typeText; 2 reads "post-only", and a number outside 0 to 2 falls back to
// "good-till-time".
const char* timeInForceText(int tif) {
  static const char* names[] = {"immediate-or-cancel", "good-till-time", "post-only"};
  return tif >= 0 && tif <= 2 ? names[tif] : "good-till-time";
}

// Takes whole USDC as a double. Amounts stored as integer millionths go through formatScaled with
// 6 instead, or they would come out a million times too large.
std::string usdc(double v) { return formatFixed(v, 6); }

}  // namespace

Json AccountJson::order(const Order& o) const {
  const MarketSpec& m = *markets_.market(o.market);
  Json j;
  j["order_index"] = o.index;
  j["client_order_index"] = o.client_index;
  j["order_id"] = std::to_string(o.index);
  j["client_order_id"] = std::to_string(o.client_index);
  j["market_index"] = o.market;
  j["owner_account_index"] = o.account;
  // The amount is sent twice in different units: here as decimal text, and as the raw integer in
  // base_size. With 4 size decimals an initial of 12345 is 1.2345 here and 12345 there; price and
  // base_price pair up the same way.
  j["initial_base_amount"] = formatScaled(o.initial, m.size_decimals);
  j["price"] = formatScaled(o.price, m.price_decimals);
  j["nonce"] = o.nonce;
  j["remaining_base_amount"] = formatScaled(o.remaining, m.size_decimals);
  j["is_ask"] = o.is_ask;
  j["base_size"] = o.initial;
  j["base_price"] = o.price;
  j["filled_base_amount"] = formatScaled(o.filled, m.size_decimals);
  // A price with p decimals times a size with s decimals has at most p + s decimals, so this width
  // shows the quote without rounding: 2 and 4 need 6.
  j["filled_quote_amount"] = formatFixed(o.filled_quote, m.price_decimals + m.size_decimals);
  j["side"] = o.is_ask ? "sell" : "buy";
  j["type"] = typeText(o.type);
  j["time_in_force"] = timeInForceText(o.time_in_force);
  j["reduce_only"] = o.reduce_only;
  j["trigger_price"] = formatScaled(o.trigger, m.price_decimals);
  j["order_expiry"] = o.expiry_ms;
  j["status"] = orderStatusText(o.status);
  // Only a pending order waits for anything: for its parent while awaiting_parent is set,
  // otherwise for the mark price to reach its trigger. Other statuses read "na".
  j["trigger_status"] = o.status != OrderStatus::Pending ? "na" : o.awaiting_parent ? "parent-order" : "mark-price";
  j["trigger_time"] = 0;
  j["parent_order_index"] = o.parent;
  j["parent_order_id"] = std::to_string(o.parent);
  // The two slots take the first two children by position; an absent child is written as "0", so
  // the key is there either way.
  j["to_trigger_order_id_0"] = std::to_string(o.children.size() > 0 ? o.children[0] : 0);
  j["to_trigger_order_id_1"] = std::to_string(o.children.size() > 1 ? o.children[1] : 0);
  j["to_cancel_order_id_0"] = std::to_string(o.sibling);
  j["integrator_fee_collector_index"] = 0;
  j["integrator_taker_fee"] = "0";
  j["integrator_maker_fee"] = "0";
  j["order_flags"] = 0;
  j["block_height"] = MarketData::height(o.updated_ms);
  j["timestamp"] = o.updated_ms;
  // Three time units leave this object: timestamp in milliseconds, created_at and updated_at in
  // seconds, transaction_time in microseconds. An update at 1700000000123 ms gives 1700000000 and
  // 1700000000123000.
  j["created_at"] = o.created_ms / 1000;
  j["updated_at"] = o.updated_ms / 1000;
  j["transaction_time"] = o.updated_ms * 1000;
  return j;
}

Json AccountJson::position(int64_t account, const Position& p, int64_t now_ms) const {
  int open = 0;
  // The comparison adds 1 for an order in this position's market and 0 for one elsewhere.
  for (const Order* o : trading_.ordersOf(account, true)) open += o->market == p.market;
  return positionAt(p, trading_.markPrice(p.market, now_ms), trading_.liquidationPrice(account, p.market, now_ms),
                    open);
}

// Works on the absolute size and puts the direction back through the sign. Short 25000 units at 4
// decimals is 2.5; an entry_quote of 250 gives an entry of 100, and at a mark of 90 the value is
// 225 and the unrealized profit (90 − 100) × 2.5 × −1 = 25.
Json AccountJson::positionAt(const Position& p, double mark, double liq, int open) const {
  const MarketSpec& m = *markets_.market(p.market);
  const double size = std::abs(double(p.size)) / double(pow10i(m.size_decimals));
  // A closed position has size 0, and the guard gives it an entry of 0 where the division would
  // yield NaN or infinity.
  const double entry = size > 0 ? p.entry_quote / size : 0;
  Json j;
  j["market_id"] = p.market;
  j["symbol"] = m.symbol;
  // Stored in hundredths of a percent: 500 becomes 5 percent here, and riskOf divides the same
  // number by 10,000 to get the rate.
  j["initial_margin_fraction"] = formatFixed(p.initial_margin_fraction / 100.0, 2);  // percent
  j["open_order_count"] = open;
  j["pending_order_count"] = 0;
  j["position_tied_order_count"] = 0;
  // The position field carries no direction, so a reader needs this one to tell long from short; a
  // flat position counts as 1.
  j["sign"] = p.size < 0 ? -1 : 1;
  j["position"] = formatScaled(std::abs(p.size), m.size_decimals);
  j["avg_entry_price"] = formatFixed(entry, m.price_decimals);
  j["position_value"] = usdc(size * mark);
  j["unrealized_pnl"] = usdc((mark - entry) * size * (p.size < 0 ? -1 : 1));
  j["realized_pnl"] = usdc(p.realized_pnl);
  j["liquidation_price"] = liq < 0 ? "0" : formatFixed(liq, m.price_decimals);
  j["total_funding_paid_out"] = usdc(p.funding_paid);
  j["margin_mode"] = p.margin_mode;
  j["allocated_margin"] = formatScaled(p.allocated_margin, 6);
  j["total_discount"] = usdc(p.funding_discount);
  return j;
}

// The record is kept by taker and maker while the JSON is mostly by ask and bid, so taker_is_ask
// decides each mapping. With a selling taker on order 7 and a maker on order 9, ask_id is 7 and
// bid_id is 9; client ids, accounts and pnl have to switch on the same flag.
Json AccountJson::fill(const Fill& f) const {
  const MarketSpec& m = *markets_.market(f.market);
  const bool maker_is_ask = !f.taker_is_ask;
  const int64_t ask_order = f.taker_is_ask ? f.taker_order : f.maker_order;
  const int64_t bid_order = f.taker_is_ask ? f.maker_order : f.taker_order;
  const int64_t ask_client = f.taker_is_ask ? f.taker_client : f.maker_client;
  const int64_t bid_client = f.taker_is_ask ? f.maker_client : f.taker_client;
  // These doubles serve only usd_amount; the size and price fields are formatted from the stored
  // integers and so take no rounding from here. A price of 12345 at 2 decimals and a size of 2 at
  // 0 decimals make 246.9.
  const double price = double(f.price) / double(pow10i(m.price_decimals));
  const double size = double(f.size) / double(pow10i(m.size_decimals));
  auto entryQuote = [&](double quote) { return usdc(quote); };
  Json j;
  j["trade_id"] = f.id;
  j["trade_id_str"] = std::to_string(f.id);
  j["tx_hash"] = f.tx_hash;
  j["type"] = f.liquidation ? "liquidation" : "trade";
  j["market_id"] = f.market;
  j["size"] = formatScaled(f.size, m.size_decimals);
  j["price"] = formatScaled(f.price, m.price_decimals);
  j["usd_amount"] = usdc(price * size);
  j["ask_id"] = ask_order;
  j["ask_id_str"] = std::to_string(ask_order);
  j["bid_id"] = bid_order;
  j["bid_id_str"] = std::to_string(bid_order);
  j["ask_client_id"] = ask_client;
  j["ask_client_id_str"] = std::to_string(ask_client);
  j["bid_client_id"] = bid_client;
  j["bid_client_id_str"] = std::to_string(bid_client);
  j["ask_account_id"] = f.taker_is_ask ? f.taker_account : f.maker_account;
  j["bid_account_id"] = f.taker_is_ask ? f.maker_account : f.taker_account;
  j["is_maker_ask"] = maker_is_ask;
  j["block_height"] = MarketData::height(f.time_ms);
  j["timestamp"] = f.time_ms;
  // A rate, not an amount: closeAtMark stores the liquidation fee rate times 1,000,000, so one
  // percent appears as 10000.
  j["taker_fee"] = f.taker_fee_tick;
  j["taker_position_size_before"] = formatScaled(f.taker_size_before, m.size_decimals);
  j["taker_entry_quote_before"] = entryQuote(f.taker_entry_before);
  j["taker_initial_margin_fraction_before"] = f.taker_imf;
  j["taker_position_sign_changed"] = false;
  j["maker_fee"] = f.maker_fee_tick;
  j["maker_position_size_before"] = formatScaled(f.maker_size_before, m.size_decimals);
  j["maker_entry_quote_before"] = entryQuote(f.maker_entry_before);
  j["maker_initial_margin_fraction_before"] = f.maker_imf;
  j["maker_position_sign_changed"] = false;
  j["transaction_time"] = f.time_ms * 1000;
  j["ask_account_pnl"] = usdc(f.taker_is_ask ? f.taker_pnl : f.maker_pnl);
  j["bid_account_pnl"] = usdc(f.taker_is_ask ? f.maker_pnl : f.taker_pnl);
  j["integrator_taker_fee"] = "0";
  j["integrator_taker_fee_collector_index"] = 0;
  j["integrator_maker_fee"] = "0";
  j["integrator_maker_fee_collector_index"] = 0;
  j["taker_allocated_margin_usdc_before"] = "0";
  j["taker_allocated_margin_usdc_after"] = "0";
  j["maker_allocated_margin_usdc_before"] = "0";
  j["maker_allocated_margin_usdc_after"] = "0";
  return j;
}

// Builds one entry per reference asset, keyed by the asset id as text. An unknown account gets an
// empty object rather than an error.
Json AccountJson::assets(int64_t account) const {
  Json out = Json::object();
  const Account* a = accounts_.byIndex(account);
  if (!a) return out;
  for (const AssetSpec& asset : referenceAssets()) {
    double balance = 0, margin_balance = 0;
    if (asset.symbol == "USDC") {
      // The spot route's USDC is the balance; the perpetual collateral is the margined amount.
      balance = double(a->spot_usdc) / 1e6;
      margin_balance = double(a->collateral) / 1e6;
    } else {
      // The iterator is compared with end() from later calls, so holdingsOf has to return a
      // reference to one stored container and not a fresh copy.
      auto h = trading_.holdingsOf(account).find(asset.id);
      // A unified account lists every asset it may use as margin, held or not, with its choice.
      const bool listed = a->margin_assets.count(asset.id) > 0 || (asset.margin_enabled && a->trading_mode == 1);
      // An asset neither held nor listed is left out; a listed one without a holding goes on with
      // a balance of 0.
      if (h == trading_.holdingsOf(account).end() && !listed) continue;
      if (h != trading_.holdingsOf(account).end()) balance = h->second.amount;
      // The margined amount is kept apart from the holding: moveAssetMargin adds units here and
      // answers with the same amount to take off the spot side, so the two balances do not
      // overlap.
      if (auto m = a->margined_assets.find(asset.id); m != a->margined_assets.end()) margin_balance = m->second;
    }
    // A unified account's USDC is all margin: its one balance is the margined amount.
    const bool margined = a->margin_assets.count(asset.id) > 0 || (asset.symbol == "USDC" && a->unified());
    out[std::to_string(asset.id)] = Json{{"symbol", asset.symbol},
                                         {"asset_id", asset.id},
                                         {"balance", formatFixed(balance, 6)},
                                         {"locked_balance", "0.000000"},
                                         {"margin_mode", margined ? "enabled" : "disabled"},
                                         {"margin_balance", formatFixed(margin_balance, 6)}};
  }
  return out;
}

// Rebuilds the account as the record captured it, not as it stands now. When liquidateUnderwater
// closes several markets at once, their records share the positions, marks and risk figures and
// differ in the trade.
Json AccountJson::liquidation(const LiquidationRecord& r) const {
  const MarketSpec& m = *markets_.market(r.market);
  auto risk = [](const RiskFigures& f) {
    return Json{{"market_id", f.market},
                {"total_account_value", usdc(f.value)},
                {"initial_margin_req", usdc(f.initial)},
                {"maintenance_margin_req", usdc(f.maintenance)},
                {"close_out_margin_req", usdc(f.closeout)},
                {"total_account_liquidation_threshold", usdc(f.value)},
                {"collateral", usdc(f.collateral)},
                {"usdc_collateral_with_funding", usdc(f.collateral)},
                {"usdc_portfolio_value", usdc(f.value)}};
  };
  // Relies on the order riskOf produces: the cross figures come first and each further element is
  // one isolated position. An empty list still yields a cross object, filled from a default
  // RiskFigures.
  auto riskInfo = [&](const std::vector<RiskFigures>& figures) {
    Json isolated = Json::array();
    for (size_t i = 1; i < figures.size(); ++i) isolated.push_back(risk(figures[i]));
    return Json{{"cross_risk_parameters", figures.empty() ? risk(RiskFigures{}) : risk(figures[0])},
                {"isolated_risk_parameters", isolated}};
  };
  Json positions = Json::array();
  Json marks = Json::object();
  for (const Position& p : r.positions) {
    const double mark = r.marks.count(p.market) ? r.marks.at(p.market) : 0;
    // The record holds neither a liquidation price nor an order count; −1 makes positionAt write
    // "0" for the price, and the count is given as 0.
    positions.push_back(positionAt(p, mark, -1, 0));
    marks[std::to_string(p.market)] = formatFixed(mark, markets_.market(p.market)->price_decimals);
  }
  // The assets after the liquidation: USDC as the two pools, spot holdings as they are now.
  Json assets = Json::array();
  Json index_prices = Json::object();
  for (const AssetSpec& asset : referenceAssets()) {
    if (asset.symbol != "USDC") continue;
    assets.push_back(Json{{"symbol", asset.symbol},
                          {"asset_id", asset.id},
                          {"balance", formatScaled(r.spot_usdc_after, 6)},
                          {"locked_balance", "0.000000"},
                          {"margin_mode", "disabled"},
                          {"margin_balance", formatScaled(r.collateral_after, 6)}});
    index_prices[std::to_string(asset.id)] = formatFixed(1, asset.price_decimals);
  }
  return Json{{"id", r.id},
              {"market_id", r.market},
              {"type", "partial"},
              {"trade", Json{{"price", formatScaled(r.price, m.price_decimals)},
                             {"size", formatScaled(r.size, m.size_decimals)},
                             {"taker_fee", usdc(r.fee)},
                             {"maker_fee", usdc(0)},
                             {"transaction_time", r.time_ms * 1000}}},
              {"info", Json{{"positions", positions},
                            {"risk_info_before", riskInfo(r.before)},
                            {"risk_info_after", riskInfo(r.after)},
                            {"mark_prices", marks},
                            {"assets", assets},
                            {"asset_index_prices", index_prices}}},
              {"executed_at", r.time_ms}};
}

Json AccountJson::avgEntryPrices(int64_t account) const {
  Json out = Json::object();
  for (const auto& [asset, h] : trading_.holdingsOf(account)) {
    // Skipping empty holdings also keeps the division below from meeting a zero amount. A cost of
    // 300 for 2 units gives an average entry of 150.
    if (h.amount <= 0) continue;
    out[std::to_string(asset)] = Json{{"asset_id", asset},
                                      {"avg_entry_price", formatFixed(h.cost / h.amount, 6)},
                                      {"asset_size", formatFixed(h.amount, 6)},
                                      {"last_trade_id", 0}};
  }
  return out;
}

Json AccountJson::orders(int64_t account, const std::vector<int64_t>& only) const {
  Json out = Json::object();
  auto add = [&](const Order& o) {
    const std::string key = std::to_string(o.market);
    if (!out.contains(key)) out[key] = Json::array();
    out[key].push_back(order(o));
  };
  // Without indices the orders come from ordersOf. Given indices are looked up directly and
  // account plays no part, so they must already be the account's own; an index that finds no order
  // is passed over.
  if (only.empty()) {
    for (const Order* o : trading_.ordersOf(account, true)) add(*o);
  } else {
    for (int64_t i : only)
      if (const Order* o = trading_.order(i)) add(*o);
  }
  return out;
}

// With no markets named, shows() decides what is sent. A named market skips that test, so a
// position closeAtMark has just brought to size 0 still goes out and the reader learns that it
// closed; a named market without a position entry adds nothing.
Json AccountJson::positions(int64_t account, const std::set<int>& only, int64_t now_ms) const {
  Json out = Json::object();
  for (const auto& [market, p] : trading_.positionsOf(account))
    if (only.empty() ? trading_.shows(p) : only.count(market) > 0)
      out[std::to_string(market)] = position(account, p, now_ms);
  return out;
}

Json AccountJson::fills(int64_t account, const std::vector<int64_t>& only) const {
  Json out = Json::object();
  std::vector<const Fill*> list;
  // closeAtMark appends fill ids as they occur, so walking the given ids backwards puts the latest
  // first within each market's array.
  if (only.empty())
    list = trading_.fillsOf(account, -1, 50);
  else
    for (auto i = only.rbegin(); i != only.rend(); ++i) list.push_back(trading_.fill(*i));
  for (const Fill* f : list) {
    const std::string key = std::to_string(f->market);
    if (!out.contains(key)) out[key] = Json::array();
    out[key].push_back(fill(*f));
  }
  return out;
}

// Passes empty filters, so the builders choose the full set themselves. A kind not handled here
// gets an empty object.
Json AccountJson::snapshot(const std::string& kind, int64_t account, int64_t now_ms) const {
  if (kind == "account_all_orders") return Json{{"orders", orders(account, {})}};
  if (kind == "account_all_positions_fe")
    return Json{{"positions", positions(account, {}, now_ms)}, {"shares", Json::array()}};
  if (kind == "account_all_trades") {
    double daily = 0;
    for (const Fill* f : trading_.fillsOf(account, -1, 100'000)) {
      const MarketSpec& m = *markets_.market(f->market);
      // Counts fills from the last 24 hours, 86,400,000 ms; one exactly that old is already out.
      // Each adds price times size in quote units, and the sum is sent as a number, not as text.
      if (f->time_ms > now_ms - 86'400'000)
        daily +=
            double(f->price) / double(pow10i(m.price_decimals)) * double(f->size) / double(pow10i(m.size_decimals));
    }
    return Json{{"trades", fills(account, {})},
                {"daily_volume", daily},
                {"weekly_volume", daily},
                {"monthly_volume", daily},
                {"total_volume", daily}};
  }
  if (kind == "account_all_assets") return Json{{"assets", assets(account)}};
  if (kind == "account_spot_avg_entry_prices") return Json{{"avg_entry_prices", avgEntryPrices(account)}};
  return Json::object();
}

}  // namespace qdx
