// The limit kind an order kind turns into when the user picks a price for it (from the book, say).
import type { OrderKind } from './accountEnums';

const LIMIT_COUNTERPARTS: Partial<Record<OrderKind, OrderKind>> = {
  market: 'limit',
  twap: 'limit',
  scale: 'limit',
  'stop-loss': 'stop-loss-limit',
  'take-profit': 'take-profit-limit',
};
export const limitCounterpartKind = (kind: OrderKind): OrderKind | undefined => LIMIT_COUNTERPARTS[kind];
