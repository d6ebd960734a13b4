import { describe, expect, test } from 'vitest';
import { tradeShareCard } from './tradeShareCard';

const market = { market_id: 0, symbol: 'ETH', market_type: 'perp' as 'perp' | 'spot', size_decimals: 4, price_decimals: 2 };
const perpRow = { market, isSpot: false, price: 3100, baseAmount: 0.5, closedPrice: undefined as number | null | undefined };
const closing = { isAsk: true, closedPnl: 40, closedPnlGainLoss: 0.4, avgEntryPrice: 3000, closedSize: 0.4, initialMarginFraction: 0.0833 };

describe('trade share card', () => {
  test('a perpetual that changed side shares the closed part, at the closing price when the row has one', () => {
    expect(tradeShareCard(perpRow, closing)).toMatchObject({
      isShort: false,
      size: 0.4,
      markPrice: 3100,
      entryPrice: 3000,
      initialMarginFraction: 0.0833,
      gainLossPercentage: '40%',
    });
    expect(tradeShareCard({ ...perpRow, closedPrice: 3095 }, closing)?.markPrice).toBe(3095);
  });

  test('a buy that closes a short is a short card', () => {
    expect(tradeShareCard(perpRow, { ...closing, isAsk: false })?.isShort).toBe(true);
  });

  test('a spot sale shares the trade itself', () => {
    const card = tradeShareCard(
      { ...perpRow, isSpot: true, market: { ...market, market_type: 'spot' as const } },
      { ...closing, closedSize: null, initialMarginFraction: null },
    );
    expect(card).toMatchObject({ isSpot: true, size: 0.5, markPrice: 3100 });
    expect(card).not.toHaveProperty('initialMarginFraction');
  });

  test.each([
    ['no profit', { closedPnl: null }],
    ['no gain', { closedPnlGainLoss: null }],
    ['no entry price', { avgEntryPrice: null }],
    ['a perpetual without closed size', { closedSize: null }],
    ['a perpetual without margin fraction', { initialMarginFraction: null }],
  ])('nothing to share with %s', (_name, over) => {
    expect(tradeShareCard(perpRow, { ...closing, ...over })).toBeNull();
  });
});
