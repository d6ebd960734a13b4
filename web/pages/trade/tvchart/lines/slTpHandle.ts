// What a "+ TP" or "+ SL" handle dropped at a price does: the position form's own trigger check,
// its message, and a limit tie planned against the tie the position already has.
import { buildSlTpOrder } from '../../../order-entry';
import { planSlTpOperations, type SlTpOperation, type TiedOrder } from '../../../order-entry';
import { getSlTpErrorText } from '../../../order-entry';
import { validateSlTpTrigger } from '../../../order-entry';

/** Screen height and price convert linearly over the main pane: its top is the range's top. */
export const priceAtY = (y: number, top: number, height: number, range: { from: number; to: number }) =>
  range.to - ((y - top) / height) * (range.to - range.from);
export const yOfPrice = (price: number, top: number, height: number, range: { from: number; to: number }) =>
  top + ((range.to - price) / (range.to - range.from)) * height;

export const MIN_DRAG_PX = 10;

export interface HandleDrop {
  isSL: boolean;
  price: number;
  accountIndex: number;
  market: { market_id: number; price_decimals: number };
  position: { sign: number; position: number };
  mark: number;
  liq: number | null;
  maxSlTpSlippage: number;
  existing: TiedOrder | null;
  t: (key: string, params?: Record<string, unknown>) => string;
  now: number;
}

export type HandleOutcome = { error: string } | { warning?: string; ops: SlTpOperation[]; limitPrice: number; trigger: number };

export function planHandleDrop(d: HandleDrop): HandleOutcome {
  const pd = d.market.price_decimals;
  const short = d.position.sign === -1;
  const trigger = d.price.toFixed(pd);
  const v = validateSlTpTrigger({
    trigger,
    isSL: d.isSL,
    isShort: short,
    markPrice: d.mark,
    liquidationPrice: d.liq,
    priceDecimals: pd,
    isLimit: false,
    limitPrice: '',
  });
  const message = getSlTpErrorText(v, d.isSL, short, d.liq, d.t);
  if (v.isBlocking) return { error: message?.message ?? d.t('trigger_price_invalid') };
  const s = d.maxSlTpSlippage / 100;
  const limitPrice = Number(trigger) * (short ? 1 + s : 1 - s);
  const order = buildSlTpOrder({
    accountIndex: d.accountIndex,
    market: d.market,
    position: d.position,
    isSL: d.isSL,
    isLimit: true,
    triggerPrice: trigger,
    limitPrice: limitPrice.toFixed(pd),
    maxSlTpSlippage: d.maxSlTpSlippage,
    now: d.now,
  });
  return {
    ...(message ? { warning: message.message } : {}),
    ops: planSlTpOperations(d.accountIndex, d.market, order, d.existing),
    limitPrice: Number(limitPrice.toFixed(pd)),
    trigger: Number(trigger),
  };
}
