// The grid's order column and account overview, and the place held for the account tables.
import { lazy, Suspense } from 'react';
import { useTranslation } from 'react-i18next';
import { AccountOverviewStats } from '../../order-entry';
import { SpotPerpsActions } from '../../order-entry';
import { OrderPanel } from '../../order-entry';
import { LeverageModalButton, MarginModeModalButton } from '../../order-entry';
import { MarginCallBanner } from '../../order-entry';
import { DepositCallToAction } from '../../../app/session/DepositCallToAction';
import { AccountTradingModeButton } from '../../../app/session/AccountTradingModeButton';
import { useCurrentMarket } from '../shared/useCurrentMarket';
import { useNavigateToMarket } from '../../../app/markets/useNavigateToMarket';
import { useFirstScreenDrawn } from '../../../app/startup/firstScreen';
import { useResponsive } from '../../../app/ui/responsive';
import { SkeletonRectangle } from '../../../app/ui/SkeletonRectangle';

// The tables sit below the book and bring the table and virtualisation kits with them: on a wide
// screen they load once the book shows its rows. A phone's first tab is the chart, which the book
// never marks, so there they load at once as before.
const UserTablesPanel = lazy(() => import('../../portfolio').then((m) => ({ default: m.UserTablesPanel })));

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
  const { t } = useTranslation();
  const navigateToMarket = useNavigateToMarket();
  const drawn = useFirstScreenDrawn();
  const { isMobile } = useResponsive();
  const waiting = (
    <section
      className="qt-tables-waiting"
      aria-label={t('positions', 'Positions')}
      aria-busy="true"
      style={height ? { height } : undefined}
    >
      <SkeletonRectangle className="q-vt-skeleton" />
    </section>
  );
  if (!drawn && !isMobile) return waiting;
  return (
    <Suspense fallback={waiting}>
      <UserTablesPanel height={height} navigateToMarket={navigateToMarket} />
    </Suspense>
  );
}
