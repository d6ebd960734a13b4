import { useTranslation } from 'react-i18next';
import { formatSize } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import {
  selectCurrentMarket,
  selectCurrentMarketMarketTradesFilterBy,
  selectIsCurrentMarketSpot,
} from '../../../core/selectors/marketSelectors';
import { CompactSelect } from '../shared/CompactSelect';
import { SideFilter } from '../orderBook/OrderBookControls';
import type { BookSide } from '../orderBook/bookGeometry';
import { thresholdValue, TRADE_SIZE_THRESHOLDS } from './tradeRows';

export function TradesSizeFilterSelect() {
  const { t } = useTranslation();
  const market = useAppStore(selectCurrentMarket);
  const threshold = useAppStore(selectCurrentMarketMarketTradesFilterBy);
  if (!market) return null;
  const options = TRADE_SIZE_THRESHOLDS.map((v) => ({
    value: v,
    text: v === 0 ? t('all') : `> ${formatSize(thresholdValue(v, market.size_decimals), market)}`,
  }));
  const choose = (v: number) => {
    const state = useAppStore.getState();
    const current = state.preferences.marketTradesFilterBy;
    state.setPreference('marketTradesFilterBy', { ...current, [String(market.market_id)]: v });
  };
  return <CompactSelect options={options} value={threshold} onChange={choose} testId="trades-size-filter" label="Minimum size" />;
}

export function TradeTypeSelector({
  isLiquidationSelected,
  setIsLiquidationSelected,
}: {
  isLiquidationSelected: boolean;
  setIsLiquidationSelected: (v: boolean) => void;
}) {
  const { t } = useTranslation();
  const isSpot = useAppStore(selectIsCurrentMarketSpot);
  if (isSpot) return null;
  return (
    <CompactSelect
      options={[
        { value: 'all', text: t('all') },
        { value: 'liquidation', text: t('liquidation') },
      ]}
      value={isLiquidationSelected ? 'liquidation' : 'all'}
      onChange={(v) => setIsLiquidationSelected(v === 'liquidation')}
      testId="trade-type"
      label="Trade type"
    />
  );
}

export function TradesControlOptions(p: {
  selectedTradesSide: BookSide;
  setSelectedTradesSide: (s: BookSide) => void;
  isLiquidationSelected: boolean;
  setIsLiquidationSelected: (v: boolean) => void;
}) {
  return (
    <div className="qt-controls" data-testid="trades-controls">
      <SideFilter value={p.selectedTradesSide} onChange={p.setSelectedTradesSide} testId="trades-side" scope="trades" />
      <div className="qt-controls-right">
        <TradesSizeFilterSelect />
        <TradeTypeSelector isLiquidationSelected={p.isLiquidationSelected} setIsLiquidationSelected={p.setIsLiquidationSelected} />
      </div>
    </div>
  );
}
