// Two small guards of forms that read the data layer.
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { formatAssetAmount } from '../../core/format/numberFormat';
import { useAppStore } from '../../core/store';
import type { AssetRecord } from '../../core/store/types';
import { OrderKind } from '../../trading/orderModel/enums';

export function depositAmountWarning(
  t: (key: string, options?: Record<string, unknown>) => string,
  amount: string,
  minimum: number,
  symbol = 'USDC',
  balance?: string | number | null,
  asset?: Pick<AssetRecord, 'decimals'> | null,
): string {
  const value = Number(amount);
  const hasBalance = balance !== undefined && balance !== null && balance !== '';
  if (hasBalance && value > Number(balance)) return t('insufficient_funds');
  if ((amount !== '' && value < minimum) || (hasBalance && Number(balance) < minimum)) {
    return t('min_deposit_warning', { amount: asset ? formatAssetAmount(minimum, asset) : minimum, symbol });
  }
  return '';
}

/** @public */
export function useDepositAmountWarning(
  amount: string,
  minimum: number,
  symbol = 'USDC',
  balance?: string | number | null,
  asset?: Pick<AssetRecord, 'decimals'> | null,
): string {
  const { t } = useTranslation();
  return depositAmountWarning(t, amount, minimum, symbol, balance, asset);
}

const TRIGGER_KINDS: ReadonlySet<string> = new Set([
  OrderKind.StopLoss,
  OrderKind.StopLossLimit,
  OrderKind.TakeProfit,
  OrderKind.TakeProfitLimit,
]);

/** Spot markets take no trigger orders: the form falls back to a market order.
 * @public
 */
export function useSpotOrderKindGuard(): boolean {
  const isSpot = useAppStore((s) => s.spotOrderBookMetas[String(s.currentMarketId)] !== undefined);
  const kind = useAppStore((s) => s.orderType);
  const blocked = isSpot && TRIGGER_KINDS.has(kind);
  useEffect(() => {
    if (blocked) useAppStore.setState({ orderType: OrderKind.Market });
  }, [blocked]);
  return blocked;
}
