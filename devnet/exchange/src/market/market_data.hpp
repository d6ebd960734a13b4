#pragma once
// The live side of the markets: current books, the trade tape as it prints,
// statistics and the block height. History comes from the candle builders.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "market/candles.hpp"
#include "market/order_book.hpp"
#include "market/price_model.hpp"
#include "market/reference_data.hpp"

namespace qdx {

// The book moves one step per this much clock time, so it is the same for
// the same seed at the same moment.
inline constexpr int64_t kBookStepMs = 100;

enum class BookSide { Asks, Bids };

struct MarketStats {
  double last_trade_price = 0;
  double mark_price = 0;
  double index_price = 0;
  double mid_price = 0;
  double daily_open = 0, daily_high = 0, daily_low = 0;
  double daily_base_volume = 0, daily_quote_volume = 0;
  int64_t daily_trades = 0;
  double daily_change_percent = 0;
  double funding_rate_percent = 0;
  double open_interest = 0;  // one side, US dollars
};

class MarketData {
 public:
  explicit MarketData(uint64_t seed);

  const PriceModel& model() const { return model_; }
  const std::vector<MarketSpec>& markets() const { return specs_; }
  const MarketSpec* market(int id) const;
  CandleBuilder& candles(int id);

  // Lays the first books and starts the tape at `now`.
  void start(int64_t now);

  struct Tick {
    std::vector<std::pair<int, BookDelta>> book_deltas;
    std::vector<std::pair<int, std::vector<TradePrint>>> trades;
  };
  // Moves every market to `now`: the book of the current step and the trades printed since the last tick.
  Tick tick(int64_t now);
  // One extra book step of a single market, ahead of the clock; the benchmark drives this.
  BookDelta stepBook(int id, int64_t now);
  // Keeps at most `levels` best levels on one side of a market's book from now on
  // (nullopt: the full depth again); answers the delta that makes it so.
  BookDelta limitSide(int id, BookSide side, std::optional<int> levels, int64_t now);
  std::optional<int> sideLimit(int id, BookSide side) const;

  const Book& book(int id) const;
  // Trades up to this time have gone out on the stream.
  int64_t printedUntil(int id) const { return live(id).printed_until; }
  const MarketStats& stats(int id, int64_t now);
  // The mark follows the mid unless the control port pins it; nullopt unpins.
  double markPrice(const MarketSpec& m, int64_t now) const;
  void pinMark(int id, std::optional<double> price);
  // Delists a market (or lists it again): it reads "inactive", only reduce-only orders trade
  // and it pays no funding. False for an unknown or never-active market.
  bool setListed(int id, bool listed);
  // The share of each funding payment a position pays in a perpetual that is owed back to it
  // (0 to 1; 0: none). False for an unknown or spot market.
  bool setFundingDiscount(int id, double fraction);
  double assetIndexPrice(const AssetSpec& asset, int64_t now) const;
  static int64_t height(int64_t now) { return now / 1000 - 1'700'000'000; }

 private:
  struct Live {
    Book book;
    int64_t book_key = -1;  // step the book shows: clock step plus forced steps
    int64_t forced_steps = 0;
    std::optional<int> ask_limit, bid_limit;  // levels kept per side, set on the control port
    int64_t printed_until = 0;                // trades up to this time (inclusive) are out
    MarketStats stats;
    int64_t stats_second = -1;
    std::unique_ptr<CandleBuilder> candles;
  };
  // The book of the current step; `relay` builds it again even when the step has not moved.
  BookDelta moveBook(int id, int64_t now, bool relay = false);
  Live& live(int id);
  const Live& live(int id) const;

  MarketSpec* mutableMarket(int id);

  PriceModel model_;
  // The reference markets as this exchange holds them now (listing and discounts change).
  std::vector<MarketSpec> specs_;
  std::map<int, Live> live_;
  std::map<int, double> pinned_marks_;
};

}  // namespace qdx
