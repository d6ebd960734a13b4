// The modify-order form for the order the store's displayedForm names.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button, TextButton } from '../../../../app/ui/Button';
import { Icon } from '../../../../app/ui/Icon';
import { Input } from '../../../../app/ui/Input';
import { useSingleFlight } from '../../../../app/ui/useSingleFlight';
import { AccountTradingMode, OrderDirection } from '../../../../trading/orderModel/accountEnums';
import { useShallow } from 'zustand/react/shallow';
import { formatMarketPrice, formatSize } from '../../../../core/format/numberFormat';
import { getBaseSymbol, isSpotMarket } from '../../../../core/format/marketSymbols';
import {
  selectAvailableMarginForLimitOrders,
  selectCurrentMarketInitialMarginFraction,
  selectCurrentMarketPosition,
} from '../../../../core/orderForm';
import { selectActiveOrdersByMarketId, selectAssetBalance } from '../../../../core/selectors/accountSelectors';
import { selectLiqPrice } from '../../../../core/selectors/accountFigures';
import { useAppStore } from '../../../../core/store/appStore';
import type { OrderRecord } from '../../../../trading/presentation/types';
import { setDisplayedForm } from '../../../../core/store/orderFormActions';
import { isLimitPriceFarFromMark } from '../../../../trading/orderBook/marketPrice';
import { selectBestPrices } from '../../../../core/selectors/bookSelectors';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { isUntriggeredOrder } from '../../../../trading/errors/orderChecks';
import { getOrderTypeText } from '../../../../trading/presentation/orderTexts';
import { OrderDetailsRows, OrderSizeWarning } from '../../orderPanelPieces';
import { acceptPriceText, acceptSizeText } from '../slTp/priceText';
import {
  buildModifyRequest,
  checkModifyOrder,
  hasLimitPrice,
  hasTrigger,
  isPositionTied,
  modifyFormKind,
  quoteFromSize,
  sizeFromQuote,
  type ModifiableOrder,
  type ModifyFormKind,
  type ModifyMarket,
} from './modifyOrderForm';
import { useModifyOrder } from './useModifyOrder';

// The listed orders are the market's own, so one without a market index is of that market.
const toOrder = (o: OrderRecord, marketId: number): ModifiableOrder & { filled: number } => ({
  filled: o.filled_base_amount || 0,
  order_id: o.order_id ?? '',
  market_index: o.market_index ?? marketId,
  type: o.type,
  is_ask: !!o.is_ask,
  reduce_only: !!o.reduce_only,
  initial_base_amount: o.initial_base_amount || 0,
  price: o.price || 0,
  trigger_price: o.trigger_price || 0,
  trigger_status: o.trigger_status ?? null,
  parent_order_id: o.parent_order_id ?? null,
});

/** The side panel's title over the form, with the way back to the order form. */
export function ModifyOrderHeader() {
  const { t } = useTranslation();
  return (
    <div className="qo-close-header">
      <span>{t('modify_order')}</span>
      <button type="button" aria-label="Close" onClick={() => setDisplayedForm({ type: 'placeOrder' })}>
        <Icon icon="x" className="q-size-12" />
      </button>
    </div>
  );
}

export function ModifyOrderPanel() {
  const form = useAppStore((s) => s.displayedForm);
  const marketId = useAppStore((s) => s.currentMarketId);
  const orders = useAppStore((s) => selectActiveOrdersByMarketId(s, { marketId }));
  const orderId = form.type === 'modifyOrder' ? form.orderId : null;
  const raw = orderId === null ? undefined : orders.find((o) => String(o.order_id) === String(orderId));

  // The order left (filled, cancelled, other market): back to the normal form.
  useEffect(() => {
    if (orderId !== null && !raw) setDisplayedForm({ type: 'placeOrder' });
  }, [orderId, raw]);
  if (!raw) return null;
  const order = toOrder(raw, marketId);
  const kind = modifyFormKind(order.type);
  if (!kind) return <div data-testid="modify-order-empty" />;
  const parentRaw = order.parent_order_id ? orders.find((o) => String(o.order_id) === String(order.parent_order_id)) : undefined;
  return (
    <ModifyOrderForm key={String(order.order_id)} kind={kind} order={order} parent={parentRaw ? toOrder(parentRaw, marketId) : undefined} />
  );
}

function Row({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="qi-row">
      <span className="qi-label">{label}</span>
      <span>{children}</span>
    </div>
  );
}

function ModifyOrderForm({
  kind,
  order,
  parent,
}: {
  kind: ModifyFormKind;
  order: ModifiableOrder;
  parent?: ModifiableOrder & { filled: number };
}) {
  const { t } = useTranslation();
  const market = useAppStore((s) => selectCurrentMarket(s));
  const mark = useAppStore((s) => s.perpsMarketsStats[String(order.market_index)]?.mark_price || 0);
  const position = useAppStore((s) => selectCurrentMarketPosition(s));
  const liq = useAppStore((s) => selectLiqPrice(s, { marketId: order.market_index }));
  const best = useAppStore(selectBestPrices);
  const available = useAppStore((s) =>
    selectAvailableMarginForLimitOrders(s, { direction: order.is_ask ? OrderDirection.Short : OrderDirection.Long }),
  );
  const imf = useAppStore((s) => selectCurrentMarketInitialMarginFraction(s));
  const slippage = useAppStore((s) => s.preferences.maxSLTPSlippage);
  const spot = useAppStore(
    useShallow((s) => {
      const m = selectCurrentMarket(s);
      const available = (assetId: number | undefined) =>
        Number((assetId === undefined ? undefined : selectAssetBalance(s, { assetId }))?.available_balance) || 0;
      return {
        unified: s.accountTradingMode === AccountTradingMode.UNIFIED,
        baseAvailable: available(m?.base_asset_id),
        quoteAvailable: available(m?.quote_asset_id),
      };
    }),
  );
  const modify = useModifyOrder();
  const once = useSingleFlight();
  const pd = market?.price_decimals ?? 2;
  const sd = market?.size_decimals ?? 2;
  const tied = isPositionTied(order);
  const [limitPrice, setLimitPrice] = useState(order.price ? order.price.toFixed(pd) : '');
  const [triggerPrice, setTriggerPrice] = useState(order.trigger_price ? order.trigger_price.toFixed(pd) : '');
  const [size, setSize] = useState(order.initial_base_amount.toFixed(sd));
  const [inBase, setInBase] = useState(true);
  const reference = hasLimitPrice(kind) ? Number(limitPrice) || 0 : mark;
  const [quote, setQuote] = useState(quoteFromSize(order.initial_base_amount.toFixed(sd), hasLimitPrice(kind) ? order.price : mark, pd));

  const inputs = useMemo(
    () => ({ kind, order, market: market as ModifyMarket, size, limitPrice, triggerPrice, maxSlTpSlippage: slippage }),
    [kind, order, market, size, limitPrice, triggerPrice, slippage],
  );
  const verdict = useMemo(
    () =>
      market
        ? checkModifyOrder(inputs, {
            markPrice: mark,
            liquidationPrice: liq ?? null,
            parent: parent ? { type: parent.type, status: 'open', price: parent.price } : null,
            position,
            isPerp: !isSpotMarket(market),
            initialMarginFraction: imf,
            availableMargin: available ?? Number.POSITIVE_INFINITY,
            spot,
            farFromMark:
              kind === 'limit' &&
              !!mark &&
              isLimitPriceFarFromMark(
                !!order.is_ask,
                Number(limitPrice) || 0,
                mark,
                (order.is_ask ? best.bestBidPrice : best.bestAskPrice) || mark,
              ),
          })
        : null,
    [inputs, kind, order.is_ask, market, limitPrice, mark, liq, parent, position, imf, available, best, spot],
  );
  if (!market || !verdict) return null;

  const changeLimit = (text: string) => {
    const clean = acceptPriceText(text, pd);
    if (clean === null) return;
    setLimitPrice(clean);
    if (inBase) setQuote(quoteFromSize(size, Number(clean), pd));
    else setSize(sizeFromQuote(quote, Number(clean), sd));
  };
  const changeSize = (text: string) => {
    const clean = acceptSizeText(text, inBase ? sd : pd);
    if (clean === null) return;
    if (inBase) {
      setSize(clean);
      setQuote(quoteFromSize(clean, reference, pd));
    } else {
      setQuote(clean);
      setSize(sizeFromQuote(clean, reference, sd));
    }
  };
  const showTrigger = hasTrigger(kind) && !(hasLimitPrice(kind) && isUntriggeredOrder(order));
  const submit = () =>
    once((done) =>
      modify.mutate(
        { ...buildModifyRequest(inputs), source: 'order_table' },
        { onSuccess: () => setDisplayedForm({ type: 'placeOrder' }), onSettled: done },
      ),
    );

  return (
    <div className="qi-modify-order" data-testid="modify-order-form">
      <OrderDetailsRows marketId={order.market_index} order={order} />
      {parent ? (
        <div className="qi-block" data-testid="parent-order">
          <Row label={t('parent_order')}>{getOrderTypeText(parent.type, t)}</Row>
          <Row label={t('size')}>{formatSize(parent.initial_base_amount, market)}</Row>
          <Row label={t('filled')}>{formatSize(parent.filled, market)}</Row>
          <Row label={t('limit_price')}>{formatMarketPrice(parent.price, market)}</Row>
        </div>
      ) : (
        tied &&
        position && (
          <div className="qi-block" data-testid="position-block">
            <Row label={t('size')}>
              <span className={position.sign === -1 ? 'q-fg-danger' : 'q-fg-success'}>{formatSize(position.position, market)}</span>
            </Row>
            <Row label={t('entry_price')}>{formatMarketPrice(position.avg_entry_price, market)}</Row>
            <Row label={t('liq_price')}>{liq ? formatMarketPrice(liq, market) : '-'}</Row>
          </div>
        )
      )}
      {hasLimitPrice(kind) && (
        <Input
          label={t('limit_price')}
          inputMode="decimal"
          value={limitPrice}
          data-testid="modify-limit-price"
          onChange={(e) => changeLimit(e.target.value)}
          rightSlot={
            <TextButton
              text={t('mid')}
              onClick={() =>
                best.bestBidPrice && best.bestAskPrice && changeLimit(((best.bestBidPrice + best.bestAskPrice) / 2).toFixed(pd))
              }
            />
          }
        />
      )}
      {showTrigger && (
        <Input
          label={t('trigger_price_input_label')}
          inputMode="decimal"
          value={triggerPrice}
          data-testid="modify-trigger-price"
          onChange={(e) => {
            const clean = acceptPriceText(e.target.value, pd);
            if (clean !== null) setTriggerPrice(clean);
          }}
        />
      )}
      {!tied && (
        <Input
          label={t('size')}
          inputMode="decimal"
          value={inBase ? size : quote}
          data-testid="modify-size"
          onChange={(e) => changeSize(e.target.value)}
          rightSlot={
            <span className="qi-row">
              {!!order.reduce_only && position && (
                <TextButton
                  text={t('max')}
                  onClick={() =>
                    changeSize(inBase ? position.position.toFixed(sd) : quoteFromSize(position.position.toFixed(sd), reference, pd))
                  }
                />
              )}
              <TextButton text={inBase ? getBaseSymbol(market) : 'USD'} dataTestId="modify-unit" onClick={() => setInBase(!inBase)} />
            </span>
          }
        />
      )}
      <OrderSizeWarning {...verdict.sizeLimits} market={market} />
      {verdict.banners.map((key) => (
        <div key={key} className="qi-banner qi-banner-danger" role="alert">
          {t(key)}
        </div>
      ))}
      <Button
        className="q-w-full"
        variant="neutral"
        text={t(verdict.buttonText ?? 'modify_order')}
        disabled={!!verdict.blocking || modify.isPending}
        isLoading={modify.isPending}
        dataTestId="modify-order-button"
        onClick={submit}
      />
    </div>
  );
}
