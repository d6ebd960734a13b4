// The order summary's time-weighted rows in randomized mode: the user's frequency and the jitters.
import { useTranslation } from 'react-i18next';
import { formatSize } from '../../core/format/numberFormat';
import { getBaseSymbol } from '../../core/format/marketSymbols';
import { selectBaseAmount } from '../../core/orderForm';
import { selectCurrentMarket } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store/appStore';
import { useStrategiesStore } from '../host/strategiesStore';
import { toBaseUnits } from '../worker/plan';
import { INTERVAL_JITTER, jitterText, SIZE_JITTER } from './validation';

function randomizedSummary(seconds: number, size: number, frequencySec: number, sizeDecimals: number) {
  const units = toBaseUnits(size, sizeDecimals);
  const planned = frequencySec > 0 ? Math.max(2, Math.floor(seconds / frequencySec) + 1) : 0;
  const orders = Math.max(0, Math.min(planned, units));
  return { orders, sizePerOrder: orders > 0 ? size / orders : 0 };
}

/** Rows in the order of the exchange-side variant; empty when there is no market. */
export function useRandomizedTwapRows(): [string, string][] {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const size = useAppStore((s) => Number(selectBaseAmount(s)) || 0);
  const seconds = useAppStore((s) => (Number(s.runtimeHours) || 0) * 3600 + (Number(s.runtimeMinutes) || 0) * 60);
  const frequency = useStrategiesStore((s) => s.randomizeFrequencySec);
  if (!market) return [];
  const sum = randomizedSummary(seconds, size, frequency, market.size_decimals);
  return [
    ['order_size', `${formatSize(size, market)} ${getBaseSymbol(market)}`],
    ['frequency', `${t('frequency_value', { frequency })} ${jitterText(INTERVAL_JITTER)}`],
    ['number_of_orders', String(sum.orders)],
    ['size_per_suborder', `${formatSize(sum.sizePerOrder, market)} ${jitterText(SIZE_JITTER)}`],
  ];
}
