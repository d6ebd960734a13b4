import { describe, expect, it } from 'vitest';
import { OrderDirection } from '../../../../trading/orderModel/accountEnums';
import { CAPTION_TEXTS, findCard, guideTabs, ORDER_TYPE_CARDS, splitCaptions, tabForKind } from './orderTypeCards';

describe('order-types guide', () => {
  it('spot offers four tabs, perpetuals eight', () => {
    expect(guideTabs(true)).toEqual(['market', 'limit', 'twap', 'scale']);
    expect(guideTabs(false)).toHaveLength(8);
  });
  it('stop-loss-limit on a sell form shows stop_limit_sell with the shared subtitle', () => {
    expect(findCard(tabForKind('stop-loss-limit'), OrderDirection.Short)).toMatchObject({
      chartKey: 'stop_limit_sell',
      subtitleKey: 'order_type_card_stop_limit_subtitle',
    });
    expect(findCard('market', OrderDirection.Long).subtitleKey).toBe('order_type_card_market_buy_subtitle');
    expect(tabForKind(null)).toBe('market');
    expect(new Set(ORDER_TYPE_CARDS.map((c) => c.chartKey)).size).toBe(16);
  });
  it('captions split on backslash-n and on a newline, never on a lone backslash or n', () => {
    expect(splitCaptions(CAPTION_TEXTS.market)).toEqual(['Order placed.', 'Filling…', 'Filled instantly.']);
    expect(splitCaptions('a\nb\\nc')).toEqual(['a', 'b', 'c']);
    expect(splitCaptions('a\\b n')).toEqual(['a\\b n']);
  });
});
