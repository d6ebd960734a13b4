// The empty state of a table whose filters hide every row, with the way back to all rows.
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { resetTableFilters } from '../../../core/store/tableFilterActions';

const TEXT_KEYS = {
  positions: 'table_no_items_with_filters_description_positions',
  activeOrders: 'table_no_items_with_filters_description_active_orders',
  twap: 'table_no_items_with_filters_description_twap',
  orderHistory: 'table_no_items_with_filters_description_order_history',
  tradeHistory: 'table_no_items_with_filters_description_trade_history',
  fundingHistory: 'table_no_items_with_filters_description_funding_history',
  liquidations: 'table_no_items_with_filters_description_liquidations',
  transfers: 'table_no_items_with_filters_description_transfers',
} as const;

export function FilteredEmptyState({
  type,
  buttonOnClick = resetTableFilters,
}: {
  type: keyof typeof TEXT_KEYS;
  buttonOnClick?: () => void;
}) {
  const { t } = useTranslation();
  return (
    <div className="qp-filtered-empty" data-testid="filtered-empty-state">
      <p>{t(TEXT_KEYS[type])}</p>
      <Button variant="neutral" size="sm" text={t('clear_filters')} onClick={buttonOnClick} />
    </div>
  );
}
