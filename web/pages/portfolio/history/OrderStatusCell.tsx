// An order's status; a cancelled order tells why in its tooltip.
import { useTranslation } from 'react-i18next';

const CANCEL_REASONS: Record<string, string> = {
  canceled: 'order_status_canceled_description',
  'canceled-post-only': 'order_status_canceled_post_only_description',
  'canceled-reduce-only': 'order_status_canceled_reduce_only_description',
  'canceled-position-not-allowed': 'order_status_canceled_position_not_allowed_description',
  'canceled-margin-not-allowed': 'order_status_canceled_margin_not_allowed_description',
  'canceled-invalid-balance': 'order_status_canceled_invalid_balance_description',
  'canceled-too-much-slippage': 'order_status_canceled_too_much_slippage_description',
  'canceled-self-trade': 'order_status_canceled_self_trade_description',
  'canceled-expired': 'order_status_canceled_expired_description',
  'canceled-child': 'order_status_canceled_child_description',
  'canceled-oco': 'order_status_canceled_oco_description',
  'canceled-liquidation': 'order_status_canceled_liquidation_description',
};
const TITLES: Record<string, string> = { open: 'open', pending: 'pending', filled: 'filled', 'in-progress': 'in_progress' };

export function cancelReasonKey(status: string, order: { time_in_force?: unknown; is_ask?: unknown }): string | undefined {
  if (status === 'canceled-not-enough-liquidity') {
    if (order.time_in_force !== 'immediate-or-cancel' && order.time_in_force !== 0)
      return 'order_status_canceled_not_enough_liquidity_description';
    return order.is_ask
      ? 'order_status_canceled_not_enough_liquidity_ioc_ask_description'
      : 'order_status_canceled_not_enough_liquidity_ioc_bid_description';
  }
  return CANCEL_REASONS[status];
}

export function OrderStatusCell({ status, order }: { status: string; order: { time_in_force?: unknown; is_ask?: unknown } }) {
  const { t } = useTranslation();
  const reason = cancelReasonKey(status, order);
  const title = status.startsWith('canceled') ? t('canceled') : t(TITLES[status] ?? status);
  return reason ? (
    <span className="qp-dotted" title={t(reason)}>
      {title}
    </span>
  ) : (
    <span>{title}</span>
  );
}
