/*
 * Builds repeatable order books from the price model and handles the changes between them.
 * diffBooks yields a delta, applyDelta replays it on a book, and mergeDeltas folds two deltas into
 * one. These walk two lists in parallel, so each side must be sorted and free of repeated prices.
 */
#include "market/order_book.hpp"

#include <algorithm>

namespace qdx {
namespace {

// The price sets a period of 10 to 49 steps and a phase, and the size is redrawn when the epoch
// moves on. With period 20 and phase 5, steps 0 to 14 share epoch 0 and step 15 starts epoch 1.
int64_t levelSize(const PriceModel& model, const MarketSpec& market, int64_t price, int64_t step) {
  const uint64_t h = model.hash(0xb00c, uint64_t(market.id), uint64_t(price));
  const int64_t period = 10 + int64_t(h % 40);
  const int64_t phase = int64_t((h >> 16) % uint64_t(period));
  const int64_t epoch = (step + phase) / period;
  const uint64_t r = model.hash(h, uint64_t(epoch));
  return market.min_base_units * int64_t(1 + r % 200);
}

// Merges two sides already sorted in the side's order; at equal prices the
// level of `b` wins. `before(x, y)` is the side's order.
template <typename Before>
std::vector<Level> mergeSide(const std::vector<Level>& a, const std::vector<Level>& b, bool drop_zero, Before before) {
  std::vector<Level> out;
  out.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  auto take = [&](const Level& l) {
    if (!drop_zero || l.size != 0) out.push_back(l);
  };
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && before(a[i].price, b[j].price))) {
      take(a[i++]);
    } else if (i == a.size() || before(b[j].price, a[i].price)) {
      take(b[j++]);
    } else {
      take(b[j++]);
      ++i;
    }
  }
  return out;
}

template <typename Before>
std::vector<Level> diffSide(const std::vector<Level>& from, const std::vector<Level>& to, Before before) {
  std::vector<Level> out;
  size_t i = 0, j = 0;
  while (i < from.size() || j < to.size()) {
    if (j == to.size() || (i < from.size() && before(from[i].price, to[j].price))) {
      // The level is gone from the newer side, so size 0 marks its deletion.
      out.push_back({from[i++].price, 0});
    } else if (i == from.size() || before(to[j].price, from[i].price)) {
      out.push_back(to[j++]);
    } else {
      if (from[i].size != to[j].size) out.push_back(to[j]);
      ++i;
      ++j;
    }
  }
  return out;
}

constexpr auto ascending = [](int64_t x, int64_t y) { return x < y; };
constexpr auto descending = [](int64_t x, int64_t y) { return x > y; };

}  // namespace

Book generateBook(const PriceModel& model, const MarketSpec& market, int64_t step, int64_t mid) {
  Book book;
  const int64_t grid = std::max<int64_t>(1, market.book_step);
  // Rounds down to the grid: mid 320007 on a grid of 10 gives bid 320000 and ask 320010. Levels
  // keep their prices while mid drifts, which keeps deltas small.
  const int64_t best_bid = mid / grid * grid;
  const int64_t best_ask = best_bid + grid;
  for (int i = 0; i < kBookDepth; ++i) {
    const int64_t ask = best_ask + grid * i;
    book.asks.push_back({ask, levelSize(model, market, ask, step)});
    const int64_t bid = best_bid - grid * i;
    // Prices of zero or below are skipped, so a low mid can leave fewer bids than asks.
    if (bid > 0) book.bids.push_back({bid, levelSize(model, market, bid, step)});
  }
  return book;
}

BookDelta diffBooks(const Book& from, const Book& to) {
  return {diffSide(from.asks, to.asks, ascending), diffSide(from.bids, to.bids, descending)};
}

void applyDelta(Book& book, const BookDelta& delta) {
  book.asks = mergeSide(book.asks, delta.asks, true, ascending);
  book.bids = mergeSide(book.bids, delta.bids, true, descending);
}

BookDelta mergeDeltas(const BookDelta& older, const BookDelta& newer) {
  // Deletions are kept, since the book that receives this delta may still hold those levels.
  return {mergeSide(older.asks, newer.asks, false, ascending), mergeSide(older.bids, newer.bids, false, descending)};
}

}  // namespace qdx
