#pragma once
// Resting levels around the price, and the deltas between two books.
#include <cstdint>
#include <vector>

#include "market/price_model.hpp"

namespace qdx {

struct Level {
  int64_t price = 0;  // price units
  int64_t size = 0;   // size units; 0 in a delta deletes the level
  bool operator==(const Level&) const = default;
};

struct Book {
  std::vector<Level> asks;  // ascending price
  std::vector<Level> bids;  // descending price
  bool operator==(const Book&) const = default;
};

struct BookDelta {
  std::vector<Level> asks;  // ascending price
  std::vector<Level> bids;  // descending price
  bool empty() const { return asks.empty() && bids.empty(); }
};

inline constexpr int kBookDepth = 20;

// The book of a market at step `step`: levels on a fixed grid around `mid`,
// each level's size changing at its own pace as the steps go by.
Book generateBook(const PriceModel& model, const MarketSpec& market, int64_t step, int64_t mid);

BookDelta diffBooks(const Book& from, const Book& to);
void applyDelta(Book& book, const BookDelta& delta);
// The one delta that has the effect of `older` then `newer`.
BookDelta mergeDeltas(const BookDelta& older, const BookDelta& newer);

}  // namespace qdx
