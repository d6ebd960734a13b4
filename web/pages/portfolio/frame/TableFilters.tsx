// The filter bar of a tab; the filters live in the store, shared by every table that reads them.
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store/appStore';
import { setTableSideFilter } from '../../../core/store/tableFilterActions';
import { CycleButton } from './CycleButton';

const SIDE_TABS = new Set(['positions', 'open_orders', 'twap']);

export function TableFilters({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const side = useAppStore((s) => s.tableFilters.side);
  if (!SIDE_TABS.has(tab)) return null;
  const options = [
    { key: 'all', icon: '⇅', label: t('all', 'All') },
    { key: 'bids', icon: '↑', label: t('buy_long', 'Buy / Long') },
    { key: 'asks', icon: '↓', label: t('sell_short', 'Sell / Short') },
  ];
  return <CycleButton options={options} selectedKey={side} onSelect={(k) => setTableSideFilter(k as never)} dataTestId={`${tab}-side-filter`} />;
}
