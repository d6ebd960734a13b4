/** One price level; a type alias so a level stays assignable to plain-record helpers. */
export type BookLevel = {
  price: number;
  size: number;
};

/** Asks rising, bids falling: the first level of each side is its best price. */
export interface OrderBook {
  asks: readonly BookLevel[];
  bids: readonly BookLevel[];
}

export interface BookMarket {
  size_decimals: number;
  price_decimals: number;
}

export interface MatchInfo {
  /** Average execution price; 0 when nothing was taken. */
  estPrice: number;
  baseAmount: string;
  quoteAmount: string;
  /** Base the levels actually cover. */
  filledBaseAmount: number;
  /** False when the book ran out before the order was filled. */
  isFilled: boolean;
}

export type PinnedInput = 'base' | 'quote' | 'percentage';
