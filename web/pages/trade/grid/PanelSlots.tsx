// Places held in the grid for panels that come with the order-entry and account-table features.
import { useMarketStreams } from '../route/tradeHooks';

/** The order panel's place; until it lands it also keeps the market's stream channels subscribed. */
export function OrderPanelSlot() {
  useMarketStreams();
  return <div className="qt-slot" data-slot="OrderPanel" data-testid="order-panel-slot" />;
}

export function AccountOverviewSlot() {
  return <div className="qt-slot" data-slot="AccountOverviewStats" />;
}

export function UserTablesSlot({ rows }: { rows: number }) {
  return <div className="qt-slot" data-slot="UserTablesPanel" data-rows={rows} />;
}
