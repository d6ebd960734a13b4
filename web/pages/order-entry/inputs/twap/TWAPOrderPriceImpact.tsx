// TWAP rows of the order summary: size, frequency, runtime, slice count, slice size (fees follow in the list).
import { useTranslation } from 'react-i18next';
import { formatSize } from '../../../../core/format/numberFormat';
import { getBaseSymbol } from '../../../../core/format/marketSymbols';
import { selectBaseAmount } from '../../../../core/orderForm';
import { useAppStore } from '../../../../core/store/appStore';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { runningSeconds, runtimeParts, twapSummary } from './twapTiming';
import { useRandomizedTwap, useRandomizedTwapRows } from '../../../../strategy';

export function useTwapRows(): [string, string][] {
  const randomizedRows = useRandomizedTwapRows();
  const randomized = useRandomizedTwap();
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const size = useAppStore((s) => Number(selectBaseAmount(s)) || 0);
  const seconds = useAppStore((s) => runningSeconds(s.runtimeHours, s.runtimeMinutes));
  if (!market) return [];
  if (randomized) return randomizedRows;
  const sum = twapSummary(seconds, size, market.size_decimals);
  return [
    ['order_size', `${formatSize(size, market)} ${getBaseSymbol(market)}`],
    ['frequency', t('frequency_value', { frequency: sum.frequency })],
    [
      'runtime',
      runtimeParts(sum.runtimeSeconds)
        .map((p) => t(p.key, { count: p.count }))
        .join(' '),
    ],
    ['number_of_orders', String(sum.orders)],
    ['size_per_suborder', formatSize(sum.sizePerSuborder, market)],
  ];
}

/** @public */
export function TWAPOrderPriceImpact() {
  const { t } = useTranslation();
  const rows = useTwapRows();
  return (
    <>
      {rows.map(([key, value]) => (
        <div className="qi-row" key={key} data-testid={`twap-${key}`}>
          <span className="qi-label">{t(key)}</span>
          <span>{value}</span>
        </div>
      ))}
    </>
  );
}
