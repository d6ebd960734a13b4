// The toast of a single or grouped order, then of a scale batch. The live status comes
// from the account's orders in the store once the order id is known.
import { useTranslation } from 'react-i18next';
import { formatMarketPrice, formatSize } from '../../../core/format/numberFormat';
import { getBaseSymbol, isSpotMarket } from '../../../core/format/marketSymbols';
import { selectOrderById, selectActiveOrdersByMarketId, selectInactiveOrdersByMarketId } from '../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../core/store/appStore';
import type { Market } from '../../../trading/referenceData/types';
import { StatusBadge, type StatusKind } from '../../../app/ui/MatrixLoader';
import { Icon } from '../../../app/ui/Icon';
import { TextButton } from '../../../app/ui/Button';
import { toast, type ToastId } from '../../../app/ui/toast';
import { getOrderResultStatus, getOrderStatusKey, getOrderStatusText } from '../../../trading/presentation/orderStatus';
import { findOrderTypeKey } from '../../../trading/presentation/orderTexts';
import { getOrderTypeText } from '../../../trading/presentation/orderTexts';
import { chainOrderTypeToKind } from '../../../trading/orderModel/formMapping';
import type { OrderType } from '../../../trading/orderModel/enums';
import type { ScaleOutcome } from './placeOrder';

export const ORDER_TOAST_DURATION_MS = 6_000;

const TP_TYPES = ['take-profit', 'take-profit-limit'];
const SL_TYPES = ['stop-loss', 'stop-loss-limit'];
const PRICED_KINDS = new Set(['market', 'limit', 'stop-loss-limit', 'take-profit-limit']);

const useMarket = (marketId: number) =>
  useAppStore((s): Market | undefined => s.perpsOrderBookMetas[String(marketId)] ?? s.spotOrderBookMetas[String(marketId)]);

function badgeOf(result: 'success' | 'fail' | 'pending'): StatusKind {
  return result === 'fail' ? 'fail' : result === 'pending' ? 'pending' : 'success';
}

function ToastFrame({ toastId, title, children }: { toastId: ToastId; title: string; children: React.ReactNode }) {
  return (
    <div className="qo-toast" data-testid="order-toast">
      <div className="qo-toast-header">
        <span>{title}</span>
        <button type="button" aria-label="Close" onClick={() => toast.dismiss(toastId)}>
          <Icon icon="x" className="q-size-12" />
        </button>
      </div>
      {children}
    </div>
  );
}

function Row({ label, children, testId }: { label: string; children: React.ReactNode; testId?: string }) {
  return (
    <div className="qo-toast-row" data-testid={testId}>
      <span className="qo-toast-label">{label}</span>
      <span className="qo-toast-value">{children}</span>
    </div>
  );
}

function SideLabelRow({ market, isAsk }: { market: Market | undefined; isAsk: boolean }) {
  const { t } = useTranslation();
  const spot = isSpotMarket(market);
  const side = spot ? (isAsk ? 'sell' : 'buy') : isAsk ? 'short' : 'long';
  return (
    <Row label={t('market')}>
      {market?.symbol} <span className={isAsk ? 'q-fg-danger' : 'q-fg-success'}>{t(side).toUpperCase()}</span>
    </Row>
  );
}

interface NotifSlTpOrderRowProps {
  marketId: number;
  order: { triggerPrice: number; price?: number; orderType: OrderType; orderId: string };
}

function NotifSlTpOrderRow({ marketId, order }: NotifSlTpOrderRowProps) {
  const { t } = useTranslation();
  const market = useMarket(marketId);
  const live = useAppStore((s) => (order.orderId ? selectOrderById(s, { marketId, orderId: order.orderId }) : undefined));
  const type = live?.type ?? chainOrderTypeToKind(order.orderType) ?? '';
  const status = live?.status ?? 'in-progress';
  const result = getOrderResultStatus({ orderType: type, status, filledBaseAmount: Number(live?.filled_base_amount) || 0 });
  const scaled = (v: number) => (market ? formatMarketPrice(v / 10 ** market.price_decimals, market) : String(v));
  const reason = getOrderStatusText(live, t);
  return (
    <div className="qo-toast-child">
      <Row label={`${getOrderTypeText(type, t)} ${t('order')}`}>
        <StatusBadge status={badgeOf(result)} text={result === 'pending' ? t('pending') : getOrderStatusKey(live, t) || t('pending')} />
      </Row>
      {type.endsWith('-limit') && order.price !== undefined && <Row label={t('limit_price')}>{scaled(order.price)}</Row>}
      <Row label={t('trigger_price')}>{scaled(order.triggerPrice)}</Row>
      {reason && <Row label="">{reason}</Row>}
    </div>
  );
}

export interface OrderToastProps {
  toastId: ToastId;
  orderType: string;
  size: string | number;
  price: number;
  isAsk: boolean;
  orderId?: string;
  marketId: number;
  takeProfit?: { triggerPrice: string; limitPrice: string | null };
  stopLoss?: { triggerPrice: string; limitPrice: string | null };
}

/** The child of a placed order of the given kinds, looked up by its parent id. */
function useChildId(marketId: number, parentId: string, types: string[]): string {
  return useAppStore((s) => {
    if (!parentId) return '';
    const all = [...selectActiveOrdersByMarketId(s, { marketId }), ...selectInactiveOrdersByMarketId(s, { marketId })];
    const child = all.find((o) => String(o.parent_order_id) === parentId && types.includes(String(o.type)));
    return child ? String(child.order_id) : '';
  });
}

export function OrderToast({ toastId, orderType, size, price, isAsk, orderId = '', marketId, takeProfit, stopLoss }: OrderToastProps) {
  const { t } = useTranslation();
  const market = useMarket(marketId);
  const live = useAppStore((s) => (orderId ? selectOrderById(s, { marketId, orderId }) : undefined));
  // A toast without children has none to look for: every store update would scan the market's orders twice.
  const tpId = useChildId(marketId, takeProfit ? orderId : '', TP_TYPES);
  const slId = useChildId(marketId, stopLoss ? orderId : '', SL_TYPES);
  const headerKey = findOrderTypeKey(orderType);
  const result = live
    ? getOrderResultStatus({ orderType, status: live.status, filledBaseAmount: live.filled_base_amount || 0 })
    : 'pending';
  const filled = live?.filled_base_amount || 0;
  const shownPrice = (orderType === 'market' || orderType === 'limit') && filled > 0 ? (live?.filled_quote_amount || 0) / filled : price;
  const reason = getOrderStatusText(live, t);
  const scaledChild = (info: { triggerPrice: string; limitPrice: string | null }, kind: 'tp' | 'sl') => {
    const limit = !!info.limitPrice;
    const scale = (v: string) => Math.round(Number(v) * 10 ** (market?.price_decimals ?? 0));
    const type = (kind === 'tp' ? (limit ? 5 : 4) : limit ? 3 : 2) as OrderType;
    return { triggerPrice: scale(info.triggerPrice), price: limit ? scale(info.limitPrice!) : undefined, orderType: type };
  };
  return (
    <ToastFrame toastId={toastId} title={headerKey ? `${t(headerKey)} ${t('order')}` : ''}>
      <SideLabelRow market={market} isAsk={isAsk} />
      <Row label={t('status')} testId="order-toast-status">
        <StatusBadge status={badgeOf(result)} text={result === 'pending' ? t('pending') : getOrderStatusKey(live, t)} />
      </Row>
      <Row label={t('size')}>{market ? formatSize(size, market) : String(size)}</Row>
      {PRICED_KINDS.has(orderType) && <Row label={t('price')}>{market ? formatMarketPrice(shownPrice, market) : shownPrice}</Row>}
      {takeProfit && <NotifSlTpOrderRow marketId={marketId} order={{ ...scaledChild(takeProfit, 'tp'), orderId: tpId }} />}
      {stopLoss && <NotifSlTpOrderRow marketId={marketId} order={{ ...scaledChild(stopLoss, 'sl'), orderId: slId }} />}
      {reason && (
        <div className="qo-toast-reason">
          <span className="q-fg-danger">{reason}</span>
          {live?.status === 'canceled-too-much-slippage' && (
            <TextButton text={t('update_slippage')} onClick={() => useAppStore.setState({ showAdjustSlippage: true })} />
          )}
        </div>
      )}
    </ToastFrame>
  );
}

export interface ScaleOrderToastProps {
  toastId: ToastId;
  size: number;
  isAsk: boolean;
  fromOrder?: { size: number; price: number };
  toOrder?: { size: number; price: number };
  orderStatus: 'pending' | 'success';
  marketId: number;
  /** How the batch went; absent while pending. */
  outcome?: ScaleOutcome;
}

export function ScaleOrderToast({ toastId, size, isAsk, fromOrder, toOrder, orderStatus, marketId, outcome }: ScaleOrderToastProps) {
  const { t } = useTranslation();
  const market = useMarket(marketId);
  const rung = (r?: { size: number; price: number }) =>
    r && market ? `${formatSize(r.size, market)} ${getBaseSymbol(market)} @ ${formatMarketPrice(r.price, market)}` : '-';
  const partial = !!outcome && outcome.failed.length > 0;
  const statusText =
    orderStatus === 'pending'
      ? t('pending')
      : partial
        ? t('scale_rungs_placed', {
            defaultValue: '{{placed}} of {{total}} placed; failed: {{failed}}',
            placed: outcome.placed,
            total: outcome.total,
            failed: outcome.failed.map((f) => f.index + 1).join(', '),
          })
        : t('open');
  return (
    <ToastFrame toastId={toastId} title={`${t('scale')} ${t('order')}`}>
      <SideLabelRow market={market} isAsk={isAsk} />
      <Row label={t('status')} testId="order-toast-status">
        <StatusBadge status={orderStatus === 'pending' ? 'pending' : partial ? 'partial' : 'open'} text={statusText} />
      </Row>
      <Row label={t('size')}>{market ? `${formatSize(size, market)} ${getBaseSymbol(market)}` : size}</Row>
      <Row label={t('start')}>{rung(fromOrder)}</Row>
      <Row label={t('end')}>{rung(toOrder)}</Row>
    </ToastFrame>
  );
}
