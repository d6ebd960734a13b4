// The filter bar of a tab; the filters live in the store, shared by every table that reads them.
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Checkbox } from '../../../app/ui/Checkbox';
import { orderTypesWithoutFilter } from '../../../tx';
import { useAppStore } from '../../../core/store/appStore';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';
import { usePreference } from '../../../core/preferences/usePreference';
import {
  setTableAggregateByOrder,
  setTableMarketFilter,
  setTableMarketTypeFilter,
  setTableOrderTypeFilter,
  setTableRoleFilter,
  setTableSideFilter,
  setTableTradeTypeFilter,
  setTableTransferHistoryType,
} from '../../../core/store/tableFilterActions';
import { ExportButton } from '../export/ExportButton';
import { ORDER_TYPE_KEYS } from '../rows/orderRows';
import { CycleButton } from './CycleButton';
import { MarketFilter } from './MarketFilter';
import { TextFilterSelect } from './TextFilterSelect';
import type { SideFilter as SideKey } from '../../../core/store/types';

type FilterKey =
  'side' | 'marketType' | 'market' | 'orderType' | 'export' | 'role' | 'tradeType' | 'transferType' | 'aggregate' | 'hideSmallBalances';

export const FILTERS_OF_TAB: Record<string, readonly FilterKey[]> = {
  positions: ['side'],
  open_orders: ['side', 'marketType', 'market', 'orderType'],
  twap: ['side', 'marketType', 'market'],
  order_history: ['side', 'marketType', 'market'],
  trade_history: ['side', 'export', 'role', 'tradeType', 'marketType', 'market', 'aggregate'],
  funding_history: ['side', 'export', 'market'],
  liquidations: ['market'],
  transfers: ['transferType'],
  assets: ['hideSmallBalances'],
};

const TRADE_TYPES = ['all', 'trade', 'liquidation', 'deleverage', 'market-settlement'] as const;
const TRADE_TYPE_TEXTS: Record<string, string> = {
  all: 'All',
  trade: 'Trade',
  liquidation: 'Liquidation',
  deleverage: 'Deleverage',
  'market-settlement': 'Market Settlement',
};

// Transfer-history type, its text key and English text.
const TRANSFER_TYPES: readonly (readonly [string, string, string])[] = [
  ['all', 'all', 'All'],
  ['L2Transfer', 'transfer', 'Transfer'],
  ['L2MintShares', 'public_pool_mint', 'Public Pool Deposit'],
  ['L2BurnShares', 'public_pool_burn', 'Public Pool Withdrawal'],
  ['L2StakeAssets', 'stake', 'Stake'],
  ['L2UnstakeAssets', 'unstake', 'Unstake'],
  ['L2CreatePublicPool', 'public_pool_create', 'Public Pool Creation'],
  ['L2CreateStakingPool', 'staking_pool_create', 'Staking Pool Creation'],
  ['L1BurnShares', 'public_pool_l1_burn', 'Public Pool L1 Withdrawal'],
  ['L1UnstakeAssets', 'l1_unstake', 'L1 Unstake'],
];

const UNFILTERED = new Set<string>(orderTypesWithoutFilter);
const FILTERABLE_ORDER_TYPES = Object.keys(ORDER_TYPE_KEYS).filter((k) => !UNFILTERED.has(k));

function SideFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const side = useAppStore((s) => s.tableFilters.side);
  const options: { key: SideKey; icon: string; label: string }[] = [
    { key: 'all', icon: '⇅', label: t('all', 'All') },
    { key: 'bids', icon: '↑', label: t('buy_long', 'Buy / Long') },
    { key: 'asks', icon: '↓', label: t('sell_short', 'Sell / Short') },
  ];
  const select = (key: string) => {
    const picked = options.find((o) => o.key === key)?.key;
    if (!picked) return;
    setTableSideFilter(picked);
    analytics.track(EVENTS.SIDE_FILTER_CHANGED, { tab, side: picked });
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
  return (
    <TextFilterSelect
      name={t('market_type', 'Market Type')}
      options={options}
      selectedKey={marketType}
      onSelect={select}
      dataTestId={`${tab}-market-type-filter`}
    />
  );
}

function OrderTypeFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const orderType = useAppStore((s) => s.tableFilters.orderType);
  const options = [
    { key: 'all', label: t('all', 'All') },
    ...FILTERABLE_ORDER_TYPES.map((k) => ({ key: k, label: t(ORDER_TYPE_KEYS[k]) })),
  ];
  const select = (key: string) => {
    setTableOrderTypeFilter(key);
    analytics.track(EVENTS.ORDER_TYPE_FILTER_CHANGED, { tab, orderType: key });
  };
  return (
    <TextFilterSelect
      name={t('type', 'Type')}
      options={options}
      selectedKey={orderType}
      onSelect={select}
      dataTestId={`${tab}-order-type-filter`}
    />
  );
}

function RoleFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const role = useAppStore((s) => s.tableFilters.role);
  const options = [
    { key: 'all', label: t('all', 'All') },
    { key: 'maker', label: t('maker', 'Maker') },
    { key: 'taker', label: t('taker', 'Taker') },
  ];
  const select = (key: string) => {
    setTableRoleFilter(key);
    analytics.track(EVENTS.ROLE_FILTER_CHANGED, { tab, role: key });
  };
  return (
    <TextFilterSelect name={t('role', 'Role')} options={options} selectedKey={role} onSelect={select} dataTestId={`${tab}-role-filter`} />
  );
}

function TradeTypeFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const tradeType = useAppStore((s) => s.tableFilters.tradeType);
  const options = TRADE_TYPES.map((k) => ({ key: k, label: t(k, TRADE_TYPE_TEXTS[k]) }));
  const select = (key: string) => {
    setTableTradeTypeFilter(key);
    analytics.track(EVENTS.TRADE_TYPE_FILTER_CHANGED, { tab, tradeType: key });
  };
  return (
    <TextFilterSelect
      name={t('type', 'Type')}
      options={options}
      selectedKey={tradeType}
      onSelect={select}
      dataTestId={`${tab}-trade-type-filter`}
    />
  );
}

function TransferTypeFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const transferType = useAppStore((s) => s.tableFilters.transferHistoryType);
  const options = TRANSFER_TYPES.map(([key, textKey, text]) => ({ key, label: t(textKey, text) }));
  const select = (key: string) => {
    setTableTransferHistoryType(key);
    analytics.track(EVENTS.TRANSFER_TYPE_FILTER_CHANGED, { tab, transferType: key });
  };
  return (
    <TextFilterSelect
      name={t('type', 'Type')}
      options={options}
      selectedKey={transferType}
      onSelect={select}
      dataTestId={`${tab}-transfer-type-filter`}
    />
  );
}

function AggregateByOrderIdFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const [aggregateByOrder, setAggregateByOrder] = useLayoutPreference('aggregateByOrder');
  // The choice survives restarts in the layout preferences; the tables read it from the filters.
  useEffect(() => setTableAggregateByOrder(aggregateByOrder), [aggregateByOrder]);
  const toggle = () => {
    const next = !aggregateByOrder;
    setAggregateByOrder(next);
    analytics.track(EVENTS.AGGREGATE_BY_ORDER_CHANGED, { tab, aggregateByOrder: next });
  };
  return (
    <Checkbox
      label={t('aggregate_by_order', 'Aggregate')}
      checked={aggregateByOrder}
      onChange={toggle}
      data-testid={`${tab}-aggregate-by-order`}
    />
  );
}

function HideSmallBalancesFilter({ tab }: { tab: string }) {
  const { t } = useTranslation();
  const [hideSmallBalances, setHideSmallBalances] = usePreference('hideSmallBalances');
  return (
    <Checkbox
      label={t('hide_small_balances', 'Hide Small Balances')}
      checked={hideSmallBalances}
      onChange={() => setHideSmallBalances((v) => !v)}
      data-testid={`${tab}-hide-small-balances`}
    />
  );
}

function Filter({ kind, tab }: { kind: FilterKey; tab: string }) {
  switch (kind) {
    case 'side':
      return <SideFilter tab={tab} />;
    case 'marketType':
      return <MarketTypeFilter tab={tab} />;
    // Funding is paid on perpetual positions only.
    case 'market':
      return <MarketFilter tab={tab} perpsOnly={tab === 'funding_history'} />;
    case 'orderType':
      return <OrderTypeFilter tab={tab} />;
    case 'export':
      return <ExportButton tab={tab as 'trade_history' | 'funding_history'} />;
    case 'role':
      return <RoleFilter tab={tab} />;
    case 'tradeType':
      return <TradeTypeFilter tab={tab} />;
    case 'transferType':
      return <TransferTypeFilter tab={tab} />;
    case 'aggregate':
      return <AggregateByOrderIdFilter tab={tab} />;
    case 'hideSmallBalances':
      return <HideSmallBalancesFilter tab={tab} />;
  }
}

export function TableFilters({ tab }: { tab: string }) {
  const filters = FILTERS_OF_TAB[tab] ?? [];
  return (
    <>
      {filters.map((f) => (
        <Filter key={f} kind={f} tab={tab} />
      ))}
    </>
  );
}
