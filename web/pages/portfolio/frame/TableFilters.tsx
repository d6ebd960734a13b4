// The filter bar of a tab; the filters live in the store, shared by every table that reads them.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { orderTypesWithoutFilter } from '../../../tx';
import { useAppStore } from '../../../core/store/appStore';
import {
  setTableMarketFilter, setTableMarketTypeFilter, setTableOrderTypeFilter, setTableSideFilter,
} from '../../../core/store/tableFilterActions';
import { ORDER_TYPE_KEYS } from '../rows/orderRows';
import { CycleButton } from './CycleButton';
import { MarketFilter } from './MarketFilter';
import { TextFilterSelect } from './TextFilterSelect';

type FilterKey = 'side' | 'marketType' | 'market' | 'orderType';

const FILTERS_OF_TAB: Record<string, readonly FilterKey[]> = {
  positions: ['side'],
  open_orders: ['side', 'marketType', 'market', 'orderType'],
  twap: ['side', 'marketType', 'market'],
  order_history: ['side', 'marketType', 'market'],
  trade_history: ['side', 'marketType', 'market'],
  funding_history: ['side', 'market'],
  liquidations: ['market'],
};

const UNFILTERED = new Set<string>(orderTypesWithoutFilter);
const FILTERABLE_ORDER_TYPES = Object.keys(ORDER_TYPE_KEYS).filter((k) => !UNFILTERED.has(k));

function SideFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const side = useAppStore((s) => s.tableFilters.side);
  const options = [
    { key: 'all', icon: '⇅', label: t('all', 'All') },
    { key: 'bids', icon: '↑', label: t('buy_long', 'Buy / Long') },
    { key: 'asks', icon: '↓', label: t('sell_short', 'Sell / Short') },
  ];
  const select = (key: string) => {
    setTableSideFilter(key as never);
    analytics.track(EVENTS.SIDE_FILTER_CHANGED, { tab, side: key });
  };
  return <CycleButton options={options} selectedKey={side} onSelect={select} dataTestId={`${tab}-side-filter`} />;
}

function MarketTypeFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const marketType = useAppStore((s) => s.tableFilters.marketType);
  const options = [
    { key: 'all', label: t('all', 'All') },
    { key: 'spot', label: t('spot', 'Spot') },
    { key: 'perp', label: t('perp', 'Perp') },
  ];
  const select = (key: string) => {
    setTableMarketTypeFilter(key);
    if (key !== 'all') setTableMarketFilter(undefined);
  };
  return <TextFilterSelect name={t('market_type', 'Market Type')} options={options} selectedKey={marketType} onSelect={select} dataTestId={`${tab}-market-type-filter`} />;
}

function OrderTypeFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const orderType = useAppStore((s) => s.tableFilters.orderType);
  const options = [{ key: 'all', label: t('all', 'All') }, ...FILTERABLE_ORDER_TYPES.map((k) => ({ key: k, label: t(ORDER_TYPE_KEYS[k]) }))];
  const select = (key: string) => {
    setTableOrderTypeFilter(key);
    analytics.track(EVENTS.ORDER_TYPE_FILTER_CHANGED, { tab, orderType: key });
  };
  return <TextFilterSelect name={t('type', 'Type')} options={options} selectedKey={orderType} onSelect={select} dataTestId={`${tab}-order-type-filter`} />;
}

export function TableFilters({ tab }: { tab: string }) {
  const filters = FILTERS_OF_TAB[tab] ?? [];
  return (
    <>
      {filters.map((f) =>
        f === 'side' ? <SideFilter key={f} tab={tab} />
          : f === 'marketType' ? <MarketTypeFilter key={f} tab={tab} />
            : f === 'market' ? <MarketFilter key={f} tab={tab} />
              : <OrderTypeFilter key={f} tab={tab} />,
      )}
    </>
  );
}
