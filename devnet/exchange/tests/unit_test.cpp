// Pure pieces: decimal texts, books and their deltas, candles from the tape,
// channel names, origins and the batching merge.
#include <gtest/gtest.h>

#include "common/decimal.hpp"
#include "market/candles.hpp"
#include "market/order_book.hpp"
#include "server/server.hpp"
#include "stream/stream_channels.hpp"
#include "stream/stream_session.hpp"

namespace qdx {
namespace {

// This moment is 46 min 40 s into its hour and 5 h 46 min 40 s into its day, so tests that need a
// bar start round it down first.
constexpr int64_t kT0 = 1'765'000'000'000;  // a fixed moment well after the history start

const MarketSpec& eth() { return referenceMarkets().front(); }

// Each row is checked both ways, so its text must be the exact form formatScaled writes: 5 with 4
// decimals is padded to 0.0005, and 100 with 2 keeps its zeros as 1.00.
TEST(Decimal, FormatsAndParsesScaledIntegers) {
  struct Case {
    int64_t value;
    int decimals;
    const char* text;
  };
  for (const Case& c : {Case{123456, 2, "1234.56"}, Case{5, 4, "0.0005"}, Case{0, 4, "0.0000"}, Case{-15, 1, "-1.5"},
                        Case{42, 0, "42"}, Case{100, 2, "1.00"}, Case{INT64_MAX, 0, "9223372036854775807"},
                        Case{INT64_MAX, 7, "922337203685.4775807"}, Case{-INT64_MAX, 0, "-9223372036854775807"}}) {
    EXPECT_EQ(formatScaled(c.value, c.decimals), c.text);
    EXPECT_EQ(parseScaled(c.text, c.decimals), c.value) << c.text;
  }
  // Parsing accepts fewer decimals than the market has and scales them up. This cannot sit in the
  // table above, because formatting 5000 gives 0.5000.
  EXPECT_EQ(parseScaled("0.5", 4), 5000);
  EXPECT_FALSE(parseScaled("0.00001", 4));  // finer than the market allows
  EXPECT_FALSE(parseScaled("1.2.3", 4));
  EXPECT_FALSE(parseScaled("", 4));
  EXPECT_FALSE(parseScaled("abc", 4));
  // Past the 64-bit range, however the digits fall: no wrap-around into another value.
  for (const char* past :
       {"9223372036854775808", "18446744073709551616", "99999999999999999999", "-9223372036854775809"})
    EXPECT_FALSE(parseScaled(past, 0)) << past;
  // One unit above INT64_MAX once the point is removed; the table above holds the largest text
  // that still fits.
  EXPECT_FALSE(parseScaled("922337203685.4775808", 7));
  // The digits alone would fit, but seven decimals turn them into 9223372036854800000, which is
  // above INT64_MAX.
  EXPECT_FALSE(parseScaled("922337203685.48", 7)) << "the decimals scale it past the range";
  EXPECT_FALSE(parseScaled("9223372036854775807", 1));
  // A negative value that rounds to zero must lose its sign, so no "-0.00" appears.
  EXPECT_EQ(formatFixed(-0.0001, 2), "0.00");
}

TEST(OrderBook, DeltasReplayOntoTheBookGiveTheNextBook) {
  PriceModel model(9);
  Book book = generateBook(model, eth(), 0, model.midUnits(eth(), kT0));
  // Only deltas ever change this copy, while book is regenerated at each step; comparing the two
  // shows that diffBooks and applyDelta are inverse.
  Book replayed = book;
  BookDelta merged;
  int changed_steps = 0;
  for (int step = 1; step <= 300; ++step) {
    const Book next = generateBook(model, eth(), step, model.midUnits(eth(), kT0 + step * 1000));
    const BookDelta delta = diffBooks(book, next);
    changed_steps += !delta.empty();
    applyDelta(replayed, delta);
    ASSERT_EQ(replayed, next) << "step " << step;
    // The earlier delta goes first and the newer one second, so a later change to the same price
    // wins.
    merged = mergeDeltas(merged, delta);
    book = next;
  }
  // Guards against an empty success: if the generated books hardly changed, the replay above would
  // pass without testing any delta.
  EXPECT_GT(changed_steps, 200);
  // One merged delta has the effect of all of them.
  Book from_start = generateBook(model, eth(), 0, model.midUnits(eth(), kT0));
  // from_start equals the first book because the same model, step and mid price give the same book
  // again. Applying merged must then land on the book of step 300.
  applyDelta(from_start, merged);
  EXPECT_EQ(from_start, book);
}

TEST(OrderBook, SidesAreSortedAndDoNotCross) {
  PriceModel model(3);
  for (const auto& m : referenceMarkets()) {
    if (!m.active) continue;
    const Book b = generateBook(model, m, 17, model.midUnits(m, kT0));
    // The two ASSERTs come before front() is called, since front() on an empty vector is
    // undefined. Asks must fill the whole depth, while bids need only be present.
    ASSERT_EQ(b.asks.size(), size_t(kBookDepth)) << m.symbol;
    ASSERT_FALSE(b.bids.empty());
    EXPECT_LT(b.bids.front().price, b.asks.front().price) << m.symbol;
    // The comparison is strict, so two levels at one price fail as well as a wrong order.
    for (size_t i = 1; i < b.asks.size(); ++i) EXPECT_LT(b.asks[i - 1].price, b.asks[i].price);
    for (size_t i = 1; i < b.bids.size(); ++i) EXPECT_GT(b.bids[i - 1].price, b.bids[i].price);
    for (const auto& l : b.asks) EXPECT_GE(l.size, m.min_base_units);
  }
}

TEST(Candles, LongerBarsAreTheTradesOfTheirShorterBars) {
  PriceModel model(5);
  CandleBuilder candles(model, eth());
  // Integer division drops the remainder, which gives the start of the hour that holds kT0.
  const int64_t hour = kT0 / kHourMs * kHourMs;
  // The last argument is the moment up to which trades count. Ten hours after kT0 the hour and all
  // its minutes are complete, so no bar is cut short.
  const Bar h = candles.bar(hour, kHourMs, kT0 + 10 * kHourMs);
  // Only the start time is set by hand; open, high, low, close and the sums must all come from
  // folding the 60 minute bars in time order.
  Bar folded;
  folded.t = hour;
  for (int i = 0; i < 60; ++i) foldBar(folded, candles.bar(hour + i * 60'000, 60'000, kT0 + 10 * kHourMs));
  EXPECT_GT(h.trades, 0);
  EXPECT_EQ(h.trades, folded.trades);
  EXPECT_EQ(h.base_volume, folded.base_volume);
  EXPECT_EQ(h.open, folded.open);
  EXPECT_EQ(h.high, folded.high);
  EXPECT_EQ(h.low, folded.low);
  EXPECT_EQ(h.close, folded.close);
  EXPECT_EQ(h.last_trade_id, folded.last_trade_id);
  const int64_t day = kT0 / 86'400'000 * 86'400'000;
  // Two days after kT0 the day has ended, so it can be compared with its 24 full hours.
  const Bar d = candles.bar(day, 86'400'000, kT0 + 2 * 86'400'000);
  int trades = 0;
  for (int i = 0; i < 24; ++i) trades += candles.bar(day + i * kHourMs, kHourMs, kT0 + 2 * 86'400'000).trades;
  EXPECT_EQ(d.trades, trades);
}

TEST(Candles, HistoryPagesBackwardsWithoutRepeatingTheBoundary) {
  PriceModel model(5);
  CandleBuilder candles(model, eth());
  const int64_t now = kT0;
  // The range spans 100 minutes but the limit is 30, so history must keep the newest 30 bars; the
  // next page then has enough left to fill as well.
  const auto first = candles.history(60'000, now - 100 * 60'000, now, 30, now);
  ASSERT_EQ(first.size(), 30u);
  for (size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i].t - first[i - 1].t, 60'000);
  EXPECT_LE(first.back().t, now);
  const auto older = candles.history(60'000, now - 100 * 60'000, first.front().t, 30, now);
  ASSERT_EQ(older.size(), 30u);
  // The end of a range is exclusive: asking up to the first bar of one page ends the older page
  // exactly one minute before it, with neither gap nor repeat.
  EXPECT_EQ(older.back().t + 60'000, first.front().t);
  // Nothing before the history start, nothing after now.
  EXPECT_TRUE(candles.history(60'000, 0, kHistoryStartMs, 10, now).empty());
  EXPECT_TRUE(candles.history(60'000, now + 60'000, now + 600'000, 10, now).empty());
}

TEST(Candles, LongHistoriesBuiltSideBySideEqualBarsBuiltOneByOne) {
  PriceModel model(8);
  // Two builders keep the paths apart: bars that warm has built in bulk cannot serve as the
  // answers of cold.
  CandleBuilder warm(model, eth()), cold(model, eth());
  const int64_t now = kT0 + 1234;
  const auto days = warm.history(86'400'000, kHistoryStartMs, now + 1, 40, now);
  ASSERT_EQ(days.size(), 40u);
  for (const Bar& d : days) {
    // Both paths get the same now, so a day that is still open is cut off at the same moment in
    // each.
    const Bar one = cold.bar(d.t, 86'400'000, now);
    EXPECT_EQ(d.trades, one.trades);
    EXPECT_EQ(d.base_volume, one.base_volume);
    EXPECT_EQ(d.high, one.high);
    EXPECT_EQ(d.close, one.close);
  }
}

TEST(Candles, PartialBarsHoldOnlyPrintedTrades) {
  PriceModel model(5);
  CandleBuilder candles(model, eth());
  const int64_t start = kT0 / 60'000 * 60'000;
  int previous = 0;
  // Looks at one minute at 0, 5, 10 and so on up to 55 seconds; as time moves on, the trade count
  // may stay or grow but must not fall.
  for (int64_t at = start; at < start + 60'000; at += 5'000) {
    const Bar b = candles.bar(start, 60'000, at);
    EXPECT_GE(b.trades, previous);
    previous = b.trades;
  }
  // By the last millisecond of the minute every trade has printed, so looking a minute later must
  // add none.
  EXPECT_EQ(candles.bar(start, 60'000, start + 59'999).trades, candles.bar(start, 60'000, start + 120'000).trades);
}

TEST(PriceModel, SameSeedSameDataOtherSeedOtherData) {
  PriceModel a(42), b(42), c(43);
  std::vector<TradePrint> ta, tb, tc;
  // The models take turns, so random state shared between them would make ta and tb differ.
  for (int64_t slot = 0; slot < 50; ++slot) {
    a.tradesInSlot(eth(), kT0 / kSlotMs + slot, ta);
    b.tradesInSlot(eth(), kT0 / kSlotMs + slot, tb);
    c.tradesInSlot(eth(), kT0 / kSlotMs + slot, tc);
  }
  // An ASSERT, because the loop below indexes tb by the size of ta.
  ASSERT_EQ(ta.size(), tb.size());
  for (size_t i = 0; i < ta.size(); ++i) {
    EXPECT_EQ(ta[i].price, tb[i].price);
    EXPECT_EQ(ta[i].size, tb[i].size);
    EXPECT_EQ(ta[i].timestamp_ms, tb[i].timestamp_ms);
  }
  EXPECT_NE(a.mid(eth(), kT0), c.mid(eth(), kT0));
  // The walk stays near its reference over a month.
  for (int64_t d = 0; d < 30; ++d) {
    const double p = a.mid(eth(), kT0 + d * 86'400'000);
    // The bounds are relative: for a reference price of 2000 the walk must stay between 1200 and
    // 3200 on each of the 30 daily samples.
    EXPECT_GT(p, eth().reference_price * 0.6);
    EXPECT_LT(p, eth().reference_price * 1.6);
  }
}

TEST(StreamChannels, ParsesTheClientsChannelsAndRefusesOthers) {
  // Stands in for the market list, which is why trade_fe/9 is refused although well formed.
  // Account and pool numbers are not looked up here: account_all_orders/5 and pool_info/7 pass.
  auto known = [](int id) { return id == 0 || id == 2048; };
  struct Case {
    const char* name;
    bool ok;
    ChannelKind kind;
    const char* type;
    const char* wire;
  };
  // Slash and colon are both accepted, but wire uses colons. The type ends before the @, so
  // order_book@tier2/2048 has type order_book and keeps its tier in wire only; an order book
  // without a tier is refused.
  const Case cases[] = {
      {"market_stats/all", true, ChannelKind::MarketStats, "market_stats", "market_stats:all"},
      {"spot_market_stats/all", true, ChannelKind::SpotMarketStats, "spot_market_stats", "spot_market_stats:all"},
      {"asset_stats/all", true, ChannelKind::AssetStats, "asset_stats", "asset_stats:all"},
      {"height", true, ChannelKind::Height, "height", "height"},
      {"trade_fe/0", true, ChannelKind::Trades, "trade_fe", "trade_fe:0"},
      {"trade_fe:0", true, ChannelKind::Trades, "trade_fe", "trade_fe:0"},
      {"order_book@tier2/2048", true, ChannelKind::OrderBook, "order_book", "order_book@tier2:2048"},
      {"candle/0/1m", true, ChannelKind::Candle, "candle", "candle:0:1m"},
      {"mark_price_candle/0/1d", true, ChannelKind::MarkPriceCandle, "mark_price_candle", "mark_price_candle:0:1d"},
      {"account_all_orders/5", true, ChannelKind::Account, "account_all_orders", "account_all_orders:5"},
      {"pool_info/7", true, ChannelKind::Pool, "pool_info", "pool_info:7"},
      {"trade_fe/9", false, {}, "", ""},
      {"candle/0/2m", false, {}, "", ""},
      {"candle/0", false, {}, "", ""},
      {"order_book/0", false, {}, "", ""},
      {"market_stats/0", false, {}, "", ""},
      {"account_tx/x", false, {}, "", ""},
      {"nonsense", false, {}, "", ""},
      {"", false, {}, "", ""},
  };
  for (const auto& c : cases) {
    ChannelError error{};
    auto ch = parseChannel(c.name, known, error);
    ASSERT_EQ(ch.has_value(), c.ok) << c.name;
    // A refused name has no channel to read, so only its error code is checked.
    if (!ch) {
      EXPECT_EQ(error.code, kInvalidChannel);
      continue;
    }
    EXPECT_EQ(ch->kind, c.kind) << c.name;
    EXPECT_EQ(ch->type, c.type) << c.name;
    EXPECT_EQ(ch->wire, c.wire) << c.name;
  }
}

TEST(Cors, OnlyLoopbackOriginsAreEchoed) {
  for (const char* ok : {"http://localhost:1430", "http://127.0.0.1:5173", "http://localhost"})
    EXPECT_TRUE(isLoopbackOrigin(ok)) << ok;
  for (const char* bad : {"https://localhost:1430", "http://localhost.evil.example", "http://127.0.0.1:80x",
                          "http://127.0.0.10", "null", ""})
    EXPECT_FALSE(isLoopbackOrigin(bad)) << bad;
}

TEST(Batching, MergedUpdatesEqualTheUpdatesInOrder) {
  // mergeUpdate changes its first argument, the waiting update, and takes the newer one second.
  Json pending = Json::parse(R"({"type":"update/order_book","channel":"order_book@tier2:0",
    "order_book":{"asks":[{"price":"10.00","size":"1"},{"price":"11.00","size":"2"}],"bids":[{"price":"9.00","size":"1"}]}})");
  mergeUpdate(pending, Json::parse(R"({"type":"update/order_book","channel":"order_book@tier2:0",
    "order_book":{"asks":[{"price":"9.50","size":"4"},{"price":"11.00","size":"0"}],"bids":[{"price":"9.00","size":"3"},{"price":"8.00","size":"1"}]}})"));
  // Asks stay in ascending price order. The zero size at 11.00 replaces the 2 but is not dropped,
  // so a client that already shows that price still learns of the change.
  EXPECT_EQ(pending["order_book"]["asks"],
            Json::parse(R"([{"price":"9.50","size":"4"},{"price":"10.00","size":"1"},{"price":"11.00","size":"0"}])"));
  // Bids run the other way, highest first; 9.00 takes the newer size.
  EXPECT_EQ(pending["order_book"]["bids"], Json::parse(R"([{"price":"9.00","size":"3"},{"price":"8.00","size":"1"}])"));

  // Trades are listed newest first, so a later update goes in front instead of being appended.
  Json trades = Json::parse(R"({"trades":[{"trade_id":2},{"trade_id":1}]})");
  mergeUpdate(trades, Json::parse(R"({"trades":[{"trade_id":3}]})"));
  EXPECT_EQ(trades["trades"], Json::parse(R"([{"trade_id":3},{"trade_id":2},{"trade_id":1}])"));

  // Statistics merge by market: market 1 is replaced and market 0, absent from the newer update,
  // stays.
  Json stats = Json::parse(R"({"market_stats":{"0":{"p":"1"},"1":{"p":"2"}}})");
  mergeUpdate(stats, Json::parse(R"({"market_stats":{"1":{"p":"3"}}})"));
  EXPECT_EQ(stats["market_stats"], Json::parse(R"({"0":{"p":"1"},"1":{"p":"3"}})"));

  // Candles are matched by t: a second bar with t 1 replaces the first, while t 2 is added at the
  // end.
  Json candles = Json::parse(R"({"candles":[{"t":1,"c":1}]})");
  mergeUpdate(candles, Json::parse(R"({"candles":[{"t":1,"c":2}]})"));
  mergeUpdate(candles, Json::parse(R"({"candles":[{"t":2,"c":3}]})"));
  EXPECT_EQ(candles["candles"], Json::parse(R"([{"t":1,"c":2},{"t":2,"c":3}])"));
}

}  // namespace
}  // namespace qdx
