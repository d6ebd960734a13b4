// Repeating a finished order: premium accounts hand the order to the trade page's form; others are
// offered the tier switch.
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { TextButton } from '../../../app/ui/Button';
import { Tooltip } from '../../../app/ui/Tooltip';
import { useResponsive } from '../../../app/ui/responsive';
import { useAppStore } from '../../../core/store/appStore';
import type { useOrderHistoryRows } from '../../../stream';
import type { NavigateToMarket } from '../frame/openMarket';

type Row = ReturnType<typeof useOrderHistoryRows>[number];

function repeatEvent(row: Row) {
  const o = row.order;
  return {
    orderId: o.order_id,
    marketId: o.market_index,
    marketName: row.market?.symbol,
    orderType: o.type,
    direction: o.is_ask ? 'short' : 'long',
    size: row.baseAmount,
    price: row.price,
    averagePrice: row.average,
    orderValue: row.quoteAmount,
    reduceOnly: o.reduce_only,
    triggerPrice: o.trigger_price ? o.trigger_price : undefined,
    triggerStatus: o.trigger_status,
    timeInForce: o.time_in_force,
    orderExpiry: o.order_expiry ? o.order_expiry : undefined,
  };
}

export function RepeatCell({ row, navigateToMarket }: { row: Row; navigateToMarket?: NavigateToMarket }) {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const premium = useAppStore((s) => s.userTier === 'premium');
  if (row.order.type === 'twap-sub') return null;
  if (!premium) {
    const tip = (
      <span>
        {t('repeat_order_premium_tooltip')}{' '}
        <button
          type="button"
          className="qp-link-button"
          onClick={() => {
            analytics.track(EVENTS.TIER_SWITCH_BUTTON_CLICKED, { source: 'order_history_repeat' });
            useAppStore.setState({ showAccountTierSwitch: true });
          }}
        >
          {t('upgrade_to_premium')}
        </button>
      </span>
    );
    return (
      <Tooltip title={tip} interactive>
        <span>
          <TextButton
            text={isMobile ? undefined : t('repeat')}
            aria-label={t('repeat')}
            startIcon="info"
            variant="neutral"
            disabled
            dataTestId="repeat-order-button"
          />
        </span>
      </Tooltip>
    );
  }
  return (
    <TextButton
      text={isMobile ? undefined : t('repeat')}
      aria-label={t('repeat')}
      startIcon="repeat"
      dataTestId="repeat-order-button"
      onClick={(e) => {
        e.stopPropagation();
        analytics.track(EVENTS.REPEAT_ORDER_CLICKED, repeatEvent(row));
        const market = row.market;
        useAppStore.setState({ pendingRepeatOrder: row.order });
        // Always to the market's trade page: from the portfolio the current market is no order form.
        if (market && navigateToMarket) navigateToMarket({ symbol: String(market.symbol), market_id: market.market_id });
      }}
    />
  );
}
