import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { mergeClassNames } from './mergeClassNames';
import { useResponsive } from './responsive';

const EMPTY_TEXT_KEYS: Record<string, string> = {
  activeOrders: 'table_no_items_description_active_orders',
  twap: 'table_no_items_description_twap',
  positions: 'table_no_items_description_positions',
  assets: 'table_no_items_description_assets',
  orderHistory: 'table_no_items_description_order_history',
  tradeHistory: 'table_no_items_description_trades',
  fundingHistory: 'table_no_items_description_funding_history',
  publicPools: 'table_no_items_description_user_public_pools',
  deposits: 'table_no_items_description_deposits',
  withdrawals: 'table_no_items_description_withdrawals',
  transfers: 'table_no_items_description_transfers',
  liquidations: 'table_no_items_description_liquidations',
  leaderboard: 'table_no_items_description_leaderboard',
  markets: 'table_no_items_description_markets',
  logs: 'table_no_items_description_logs',
  pending_unstakes: 'table_no_items_description_pending_unstakes',
  leases: 'table_no_items_description_leases',
  referrals: 'table_no_items_description_referrals',
};

export interface TableEmptyStateProps {
  type: string;
  children?: ReactNode;
  className?: string;
  dataTestId?: string;
}

/** The message of an empty table: the caller's content, else the text of its type. */
export function TableEmptyState({ type, children, className, dataTestId }: TableEmptyStateProps) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const key = EMPTY_TEXT_KEYS[type];
  return (
    <div
      data-testid={dataTestId}
      className={mergeClassNames(isMobile ? 'flex items-center justify-center' : 'flex items-start justify-start p-3', className)}
    >
      <p className="text-sm text-gray-4">{children ?? (key ? t(key) : '')}</p>
    </div>
  );
}
