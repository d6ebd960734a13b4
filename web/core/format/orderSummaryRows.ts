// The lines under the order button. Each hook gives one row; "-" stands for no value.
import { useTranslation } from 'react-i18next';
import { selectCurrentMarketFees } from '../selectors/feeSelectors';
import { selectCurrentMarket } from '../selectors/marketSelectors';
import { selectReduceOnly } from '../selectors/orderFormSelectors';
import { selectCurrentMarketMarkPrice } from '../selectors/statsSelectors';
import {
  selectAvailableMarginForLimitOrders,
  selectBaseAmount,
  selectCurrentMarketInitialMarginFraction,
  selectCurrentMarketPosition,
  selectEstPositionClosePnl,
  selectEstPrice,
  selectQuoteAmount,
  selectScaleLimitOrdersInBase,
  selectSlippage,
  selectUpdatedLiqPrice,
  selectUpdatedPosition,
} from '../orderForm';
import { selectLiqPrice } from '../selectors/accountFigures';
import { useAppStore, type AppState } from '../store/appStore';
import { MarginMode } from '../../trading/orderModel/accountEnums';
import { formatCurrency, formatMarketPrice, formatMarketValue, formatPercent, formatSize } from './numberFormat';
import { getBaseSymbol } from './marketSymbols';
import { computeTwapSummary } from './twapSummary';
import { TWAP_FREQUENCY_SECONDS } from '../../trading/orderModel/twap';

export interface SummaryRow {
  title: string;
  value: string;
  updatedValue?: string;
  onClick?: () => void;
  buttonExplanation?: string;
  isEditable?: boolean;
  color?: 'green' | 'red';
}

const DASH = '-';
const useMarket = () => useAppStore((s) => selectCurrentMarket(s));
const open = (flag: 'showAdjustSlippage' | 'showAdjustSLTPSlippage' | 'showFeeTiersModal') => () => useAppStore.setState({ [flag]: true });

export function useOrderSizeRow(): SummaryRow {
  const { t } = useTranslation();
  const market = useMarket();
  const base = Number(useAppStore((s) => selectBaseAmount(s))) || 0;
  const value = !base || !market ? DASH : `${formatSize(base, market)} ${getBaseSymbol(market)}`;
  return { title: t('order_size'), value };
}

export function useOrderValueRow(): SummaryRow {
  const { t } = useTranslation();
  const market = useMarket();
  const quote = Number(useAppStore((s) => selectQuoteAmount(s))) || 0;
  return { title: t('order_value'), value: !quote || !market ? DASH : formatMarketValue(quote, market) };
}

export function useLimitPriceRow(): SummaryRow {
  const { t } = useTranslation();
  const market = useMarket();
  const price = Number(useAppStore((s) => s.limitPrice)) || 0;
  return { title: t('limit_price'), value: !price || !market ? DASH : formatMarketPrice(price, market) };
}

export function useEstPriceRow(): SummaryRow {
  const { t } = useTranslation();
  const market = useMarket();
  const est = useAppStore((s) => selectEstPrice(s));
  return { title: t('est_price'), value: !est || !market ? DASH : formatMarketPrice(est, market) };
}

export function useLiquidationPriceRow(): SummaryRow {
  const { t } = useTranslation();
  const market = useMarket();
  const hasPosition = useAppStore((s) => !!selectCurrentMarketPosition(s)?.position);
  const current = useAppStore((s) => selectLiqPrice(s, { marketId: s.currentMarketId }));
  const updated = useAppStore((s) => selectUpdatedLiqPrice(s));
  const show = (v: number | undefined) => (!v || !market ? DASH : formatMarketPrice(v, market));
  return hasPosition
    ? { title: t('est_liq_price'), value: show(current), updatedValue: show(updated) }
    : { title: t('est_liq_price'), value: show(updated) };
}

type MarginPosition = { position: number; margin_mode: number; allocated_margin: number; initial_margin_fraction: number };
function positionMargin(p: MarginPosition | undefined, mark: number | null, fraction: number): number | null {
  if (!p || !mark) return null;
  return p.margin_mode === MarginMode.CROSS ? (p.position * mark * fraction) / 10_000 : p.allocated_margin;
}

/** A screen that previews another order than the form's passes that order's resulting position. */
export function usePositionMarginRow(preview?: { updated: MarginPosition | undefined }): SummaryRow {
  const { t } = useTranslation();
  // The mark is read inside each figure: without a position a moved mark leaves both unchanged.
  const margin = (s: AppState, p: MarginPosition | undefined) =>
    positionMargin(p, selectCurrentMarketMarkPrice(s), selectCurrentMarketInitialMarginFraction(s));
  const now = useAppStore((s) => margin(s, selectCurrentMarketPosition(s)));
  const after = useAppStore((s) => margin(s, preview ? preview.updated : selectUpdatedPosition(s)));
  const show = (v: number | null) => (v === null ? DASH : formatCurrency(v));
  return { title: t('position_margin'), value: show(now), updatedValue: show(after) };
}

export function useSlippageRow(): SummaryRow {
  const { t } = useTranslation();
  const est = useAppStore((s) => selectSlippage(s));
  const max = useAppStore((s) => s.preferences.maxSlippage);
  // without the exchange there is no book to walk: the estimate is unknown, not 0
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  const estText = unreachable ? DASH : `${(Number.isFinite(est) ? est : 0).toFixed(2)}%`;
  return {
    title: t('slippage'),
    value: t('slippage_value', { estSlippage: estText, maxSlippage: `${max}%` }),
    onClick: open('showAdjustSlippage'),
    buttonExplanation: t('adjust_max_slippage'),
  };
}

export function useSlTpSlippageRow(): SummaryRow {
  const { t } = useTranslation();
  const max = useAppStore((s) => s.preferences.maxSLTPSlippage);
  return { title: t('sltp_slippage'), value: `Max: ${max}%`, onClick: open('showAdjustSLTPSlippage') };
}

const feeText = (rate: number) => formatPercent(rate, { maximumFractionDigits: 4 });
function useFeeClick() {
  const premium = useAppStore((s) => s.userTier === 'premium');
  return premium ? open('showFeeTiersModal') : undefined;
}

export function useFeesRow(): SummaryRow {
  const { t } = useTranslation();
  const fees = useAppStore((s) => selectCurrentMarketFees(s));
  const onClick = useFeeClick();
  // the built-in market table's rates are not the account's while the exchange cannot say which apply
  const unreachable = useAppStore((s) => s.exchangeUnreachable);
  return {
    title: t('fees'),
    value: unreachable ? DASH : t('fees_value', { takerFee: feeText(fees.takerFee), makerFee: feeText(fees.makerFee) }),
    onClick,
  };
}

export function useMaxOrderValueRow(): SummaryRow {
  const { t } = useTranslation();
  const reduceOnly = useAppStore((s) => selectReduceOnly(s));
  const margin = useAppStore((s) => selectAvailableMarginForLimitOrders(s));
  const fraction = useAppStore((s) => selectCurrentMarketInitialMarginFraction(s));
  const value = reduceOnly || !margin ? DASH : formatCurrency((margin * 10_000) / fraction);
  return { title: t('maximum_order_value'), value };
}

export function useScaleRangeRows(): [SummaryRow, SummaryRow] {
  const { t } = useTranslation();
  const market = useMarket();
  const rungs = useAppStore((s) => selectScaleLimitOrdersInBase(s));
  const rung = (r: { size: number; price: number } | undefined) =>
    !r || !market || rungs.length < 2
      ? DASH
      : `${formatSize(r.size, market)} ${getBaseSymbol(market)} @ ${formatMarketPrice(r.price, market)}`;
  return [
    { title: t('start'), value: rung(rungs[0]) },
    { title: t('end'), value: rung(rungs[rungs.length - 1]) },
  ];
}

export function usePositionRow(): SummaryRow {
  const { t } = useTranslation();
  const market = useMarket();
  const now = useAppStore((s) => selectCurrentMarketPosition(s));
  const after = useAppStore((s) => selectUpdatedPosition(s));
  const show = (p: { position: number; sign: number } | undefined) => (!p || !market ? DASH : formatSize(p.position * p.sign, market));
  return { title: t('position'), value: show(now), updatedValue: show(after) };
}

export function useClosedPnlRow(): SummaryRow {
  const { t } = useTranslation();
  const pnl = useAppStore((s) => selectEstPositionClosePnl(s));
  return {
    title: t('estimated_closed_pnl'),
    value: pnl === null || pnl === undefined ? DASH : formatCurrency(pnl),
    buttonExplanation: t('estimated_closed_pnl_description'),
    color: pnl ? (pnl > 0 ? 'green' : 'red') : undefined,
  };
}
