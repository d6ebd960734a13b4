import { bench, describe } from 'vitest';
import { computeDepthSeries } from './orderBook/depth';
import { computeMarketOrderPrice, computeMidPrice } from './orderBook/marketPrice';
import { groupOrderBookLevels } from './orderBook/grouping';
import { sumSizes, walkOrderBook } from './orderBook/walk';
import { type BookLevel, type OrderBook } from './orderBook/types';

// 1,000 levels a side (2,000 in all) one tick apart around 2,000.00, sizes varying.
function makeBook(levelsPerSide: number): OrderBook {
  const asks: BookLevel[] = [];
  const bids: BookLevel[] = [];
  for (let i = 0; i < levelsPerSide; i++) {
    asks.push({ price: Math.round((2000.01 + i * 0.01) * 100) / 100, size: 0.1 + ((i * 7919) % 100) / 10 });
    bids.push({ price: Math.round((1999.99 - i * 0.01) * 100) / 100, size: 0.1 + ((i * 104729) % 100) / 10 });
  }
  return { asks, bids };
}

const market = { size_decimals: 4, price_decimals: 2 };
const book = makeBook(1000);
const mid = computeMidPrice(book);
const askTotal = sumSizes(book.asks);
const orders = [
  { is_ask: true, price: 2000.5, remaining_base_amount: 1 },
  { is_ask: false, price: 1999, remaining_base_amount: 2 },
];

describe('book views, 2,000 levels', () => {
  bench('group (step 10, 20 rows) + depth series', () => {
    groupOrderBookLevels(book, market, 10, orders, 20);
    computeDepthSeries(book, mid);
  });
  bench('group every level (step 1, no row cap) + depth series', () => {
    groupOrderBookLevels(book, market, 1, orders, 2000);
    computeDepthSeries(book, mid);
  });
  bench('depth series alone', () => {
    computeDepthSeries(book, mid);
  });
});

describe('market order over 2,000 levels', () => {
  bench('walkOrderBook through the whole ask side', () => {
    walkOrderBook(market, askTotal, book.asks);
  });
  bench('walkOrderBook beyond the book (cannot fill)', () => {
    walkOrderBook(market, askTotal * 2, book.asks);
  });
  bench('computeMarketOrderPrice, 10 % slippage', () => {
    computeMarketOrderPrice(10, false, book.asks);
  });
});
