// Default order-book grouping (multiples of the price tick) of the markets the client ships with.
const GROUP_BY_100 = [7, 8, 25];
const GROUP_BY_10 = [
  0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 16, 24, 27, 48, 58, 60, 63, 68, 74, 77, 90, 92, 93, 96, 97, 98, 100, 103, 105, 108, 109, 110, 111, 113,
  114, 2048, 2049,
];
const LISTED_MARKETS = [...Array.from({ length: 118 }, (_, i) => i), 2048, 2049];

export const defaultGroupMultiplierByMarket: Readonly<Record<number, number>> = Object.fromEntries(
  LISTED_MARKETS.map((id) => [id, GROUP_BY_100.includes(id) ? 100 : GROUP_BY_10.includes(id) ? 10 : 1]),
);

/** First match: an explicit multiplier, the user's choice, the built-in default, 1. */
export function getOrderBookGroupMultiplier(
  marketId: number,
  userChoice: Readonly<Record<string, number>> | undefined,
  currentMarketOrderBookMultiplier?: number,
): number {
  return currentMarketOrderBookMultiplier ?? userChoice?.[String(marketId)] ?? defaultGroupMultiplierByMarket[marketId] ?? 1;
}
