// What the form's inputs do to the store; each refuses a text the market cannot take.
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { selectCurrentMarketPosition } from '../../../core/orderForm';
import { useAppStore } from '../../../core/store/appStore';
import {
  clearOrderPrices,
  setLimitPrice,
  setPinnedInput,
  setScaleEndPrice,
  setScaleOrderCount,
  setScaleSkew,
  setScaleStartPrice,
} from '../../../core/store/orderFormActions';
import type { OrderKind } from '../../../trading/orderModel/enums';
import { isLimitKind, isStopKind } from '../../../trading/orderModel/formMapping';
import { fitsUint32, fitsUint48 } from '../../../trading/orderModel/scaledInteger';
import { selectMidPrice } from '../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';

type Decimals = { size_decimals: number; price_decimals: number };
const market = () => selectCurrentMarket(useAppStore.getState());

/** The normalised price text, or null when it is refused (too many decimals, above 2^32 scaled). */
export function acceptPrice(text: string, m: Decimals | undefined = market()): string | null {
  if (!m) return null;
  const clean = sanitizeDecimalText(text, m.price_decimals);
  if (clean === null || (clean !== '' && clean !== '0.' && !fitsUint32(clean, m.price_decimals))) return null;
  return clean;
}

/** Sizes in base use the size decimals and 2^48; in quote the price decimals. */
export function acceptSize(text: string, inBase: boolean, m: Decimals | undefined = market()): string | null {
  if (!m) return null;
  const decimals = inBase ? m.size_decimals : m.price_decimals;
  const clean = sanitizeDecimalText(text, decimals);
  if (clean === null || (clean !== '' && clean !== '0.' && !fitsUint48(clean, decimals))) return null;
  return clean;
}

export function typeLimitPrice(text: string): boolean {
  const clean = acceptPrice(text);
  if (clean === null) return false;
  setLimitPrice(clean);
  return true;
}

export function typeSize(text: string): boolean {
  const inBase = useAppStore.getState().preferences.isAmountInBase;
  const clean = acceptSize(text, inBase);
  if (clean === null) return false;
  setPinnedInput(inBase ? 'base' : 'quote', clean);
  return true;
}

export function setSliderPercent(value: number) {
  const clamped = Math.round(Math.min(100, Math.max(0, Number.isFinite(value) ? value : 0)));
  setPinnedInput('percentage', String(clamped));
  return clamped;
}

export const midPriceText = (): string => {
  const s = useAppStore.getState();
  const mid = selectMidPrice(s);
  const m = market();
  return mid && m ? mid.toFixed(m.price_decimals) : '';
};

/** Before the slider is first used, give the kind what it still lacks to size an order. */
export function fillBeforeSlider() {
  const s = useAppStore.getState();
  const kind = s.displayedForm.type === 'closePosition' ? s.preferences.closePositionOrderType : s.preferences.orderType;
  const mid = midPriceText();
  if (isLimitKind(kind) && !Number(s.limitPrice) && mid) setLimitPrice(mid);
  if (kind === 'scale') {
    const start = Number(s.scale.startPrice) ? s.scale.startPrice : mid;
    if (!Number(s.scale.startPrice)) setScaleStartPrice(mid);
    if (!Number(s.scale.endPrice)) setScaleEndPrice(start || mid);
    if (!(Number(s.scale.orderCount) >= 2)) setScaleOrderCount('2');
    if (!Number(s.scale.skew)) setScaleSkew('1');
  }
}

/** Picking a kind in the selector: new kinds start with clear prices; stop kinds size to the position. */
export function chooseKind(kind: OrderKind) {
  const s = useAppStore.getState();
  if (kind === s.preferences.orderType) return;
  s.setPreference('orderType', kind);
  clearOrderPrices();
  const position = selectCurrentMarketPosition(useAppStore.getState());
  const m = market();
  if (position?.position && isStopKind(kind) && m) setPinnedInput('base', position.position.toFixed(m.size_decimals));
}
