// The guide's sixteen cards, its tabs and the caption split.
import { OrderDirection } from '../../../../trading/orderModel/accountEnums';

export type TabKey = 'market' | 'limit' | 'stop_market' | 'stop_limit' | 'take_profit_market' | 'take_profit_limit' | 'twap' | 'scale';

export interface OrderTypeCardConfig {
  chartKey: string;
  titleKey: TabKey;
  direction: OrderDirection;
  subtitleKey: string;
  captionKey: string;
}

/** English captions: three lines joined by the two characters backslash and n, as the texts carry them. */
export const CAPTION_TEXTS: Record<TabKey, string> = {
  market: 'Order placed.\\nFilling…\\nFilled instantly.',
  limit: 'Waiting at limit.\\nPrice approaching…\\nFilled at limit.',
  stop_market: 'Price below stop.\\nStop crossed.\\nBought at market.',
  stop_limit: 'Price below stop.\\nStop hit, limit armed.\\nFilled within range.',
  take_profit_market: 'Position open.\\nTarget hit.\\nClosed at market.',
  take_profit_limit: 'Position open.\\nTrigger hit, limit armed.\\nClosed within range.',
  twap: 'Slicing order.\\nExecuting on schedule.\\nAll slices filled.',
  scale: 'Ladder placed.\\nOrders wait independently.\\nFills as price reaches each rung.',
};

export const SUBTITLE_TEXTS: Record<string, string> = {
  order_type_card_market_buy_subtitle: 'Buys immediately at the best available price.',
  order_type_card_market_sell_subtitle: 'Sells immediately at the best available price.',
  order_type_card_limit_buy_subtitle: 'Only buys if price drops to your target or below.',
  order_type_card_limit_sell_subtitle: 'Only sells if price rises to your target or above.',
  order_type_card_stop_market_buy_subtitle: 'Triggers a market buy when price crosses your stop.',
  order_type_card_stop_market_sell_subtitle: 'Triggers a market sell when price crosses your stop.',
  order_type_card_stop_limit_subtitle: 'Stop arms a limit order — protects against bad fills.',
  order_type_card_take_profit_market_subtitle: 'Closes your position at market when target is reached.',
  order_type_card_take_profit_limit_subtitle: 'Trigger arms a limit close at your specified price.',
  order_type_card_twap_subtitle: 'Splits one large order into equal slices over time.',
  order_type_card_scale_subtitle: 'Places multiple limit orders across a price range.',
};

const SIDED_SUBTITLES = new Set<TabKey>(['market', 'limit', 'stop_market']);

export const ORDER_TYPE_CARDS: OrderTypeCardConfig[] = (Object.keys(CAPTION_TEXTS) as TabKey[]).flatMap((tab) =>
  ([OrderDirection.Long, OrderDirection.Short] as const).map((direction) => {
    const side = direction === OrderDirection.Long ? 'buy' : 'sell';
    return {
      chartKey: `${tab}_${side}`,
      titleKey: tab,
      direction,
      subtitleKey: SIDED_SUBTITLES.has(tab) ? `order_type_card_${tab}_${side}_subtitle` : `order_type_card_${tab}_subtitle`,
      captionKey: `order_type_card_${tab}_captions`,
    };
  }),
);

const KIND_TO_TAB: Record<string, TabKey> = {
  market: 'market',
  limit: 'limit',
  'stop-loss': 'stop_market',
  'stop-loss-limit': 'stop_limit',
  'take-profit': 'take_profit_market',
  'take-profit-limit': 'take_profit_limit',
  twap: 'twap',
  scale: 'scale',
};
export const tabForKind = (kind: string | null | undefined): TabKey => (kind && KIND_TO_TAB[kind]) || 'market';

export const guideTabs = (isSpot: boolean): TabKey[] =>
  isSpot
    ? ['market', 'limit', 'twap', 'scale']
    : ['market', 'limit', 'stop_market', 'stop_limit', 'take_profit_market', 'take_profit_limit', 'twap', 'scale'];

export const findCard = (tab: TabKey, direction: OrderDirection) =>
  ORDER_TYPE_CARDS.find((c) => c.titleKey === tab && c.direction === direction)!;

/** Captions are split on a literal backslash-n, not on a line break. */
// The texts separate their lines with backslash-n; the embedded English file carries real newlines.
export const splitCaptions = (text: string) => text.split(/\\n|\n/);
