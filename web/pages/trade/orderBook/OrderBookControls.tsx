import { useTranslation } from 'react-i18next';
import { useResponsive } from '../../../app/ui/responsive';
import { getBookSideFilters } from '../../../core/format/bookSideFilters';
import { useAppStore } from '../../../core/store';
import { selectCurrentMarket, selectCurrentMarketOrderBookMultiplier } from '../../../core/selectors/marketSelectors';
import { CompactSelect, CycleButton } from '../shared/CompactSelect';
import { GROUPING_MULTIPLIERS, groupingLabel, type BookSide } from './bookGeometry';

export interface SizeOption {
  key: string;
  isBase: boolean;
}

export function OrderBookGroupBySelect() {
  const market = useAppStore(selectCurrentMarket);
  const grouping = useAppStore(selectCurrentMarketOrderBookMultiplier);
  if (!market) return null;
  const options = GROUPING_MULTIPLIERS.map((m) => ({ value: m, text: groupingLabel(m, market.price_decimals) }));
  const choose = (m: number) => {
    const state = useAppStore.getState();
    const current = state.preferences.orderBookGroupBy;
    state.setPreference('orderBookGroupBy', { ...current, [String(market.market_id)]: m });
  };
  return <CompactSelect options={options} value={grouping} onChange={choose} testId="ob-group-by" label="Group by" />;
}

export function SideFilter({
  value,
  onChange,
  testId,
  scope = 'order_book',
}: {
  value: BookSide;
  onChange: (v: BookSide) => void;
  testId: string;
  scope?: 'order_book' | 'trades';
}) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  // named after the list they filter, so they differ from the order panel's side buttons
  const book = t(scope);
  const options = getBookSideFilters().map((o) => ({ key: o.key, title: t(o.title), label: `${book}: ${t(o.title)}` }));
  return <CycleButton options={options} value={value} onChange={onChange} compact={isMobile} testId={testId} label={book} />;
}

export function UnitSelect({
  sizeOptions,
  isAmountInBase,
  setIsAmountInBase,
}: {
  sizeOptions: readonly SizeOption[];
  isAmountInBase: boolean;
  setIsAmountInBase: (v: boolean) => void;
}) {
  const options = sizeOptions.map((o) => ({ value: o.isBase ? 'base' : 'quote', text: o.key }));
  return (
    <CompactSelect
      options={options}
      value={isAmountInBase ? 'base' : 'quote'}
      onChange={(v) => setIsAmountInBase(v === 'base')}
      testId="ob-unit"
      label="Unit"
    />
  );
}

export function OrderBookControlOptions(p: {
  sizeOptions: readonly SizeOption[];
  isAmountInBase: boolean;
  setIsAmountInBase: (v: boolean) => void;
  selectedOBSide: BookSide;
  setSelectedOBSide: (s: BookSide) => void;
}) {
  return (
    <div className="qt-controls" data-testid="ob-controls">
      <SideFilter value={p.selectedOBSide} onChange={p.setSelectedOBSide} testId="ob-side" />
      <div className="qt-controls-right">
        <UnitSelect sizeOptions={p.sizeOptions} isAmountInBase={p.isAmountInBase} setIsAmountInBase={p.setIsAmountInBase} />
        <OrderBookGroupBySelect />
      </div>
    </div>
  );
}
