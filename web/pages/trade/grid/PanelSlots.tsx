// The grid's order column and account overview, and the place held for the account tables.
import { AccountOverviewStats } from '../../order-entry';
import { SpotPerpsActions } from '../../order-entry';
import { OrderPanel } from '../../order-entry';
import { LeverageModalButton, MarginModeModalButton } from '../../order-entry';
import { MarginCallBanner } from '../../order-entry';
import { DepositCallToAction } from '../../../app/session/DepositCallToAction';
import { AccountTradingModeButton } from '../../../app/session/AccountTradingModeButton';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { UserTablesPanel } from '../../portfolio';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';

/** The leverage and margin-mode buttons (perpetual markets only), then the account's trading mode. */
export function PerpsAccountButtons() {
  const { market, isSpot } = useCurrentMarket();
  if (!market) return null;
  return (
    <div className="qo-row-2">
      {!isSpot && <LeverageModalButton />}
      {!isSpot && <MarginModeModalButton />}
      <AccountTradingModeButton />
    </div>
  );
}

/** The order panel runs the market's stream channels itself. */
export function OrderPanelSlot() {
  return (
    <OrderPanel
      accountButtons={<PerpsAccountButtons />}
      footer={<MarginCallBanner depositButton={<DepositCallToAction className="qt-full-width" text="add_funds" />} />}
    />
  );
}

/** The deposit and spot/perps transfer buttons over the account figures, in one box. */
export function AccountOverviewSlot() {
  return (
    <div className="qo-overview-box" data-testid="account-overview-box">
      <SpotPerpsActions />
      <AccountOverviewStats />
    </div>
  );
}

/** The account tables; the trade page lends them its market navigation. */
export function UserTablesSlot({ height }: { height?: number }) {
  const navigateToMarket = useNavigateToMarket();
  return <UserTablesPanel height={height} navigateToMarket={navigateToMarket} />;
}
