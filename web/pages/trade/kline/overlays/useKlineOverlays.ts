// The account's lines on the second chart: records from the store, kept on the chart by id.
import type { Chart } from 'klinecharts';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../../core/store/appStore';
import { setDisplayedForm } from '../../../../core/store/orderFormActions';
import { useCancelOrder } from '../../../../app/orders/useCancelOrder';
import type { LineOrder } from '../../tvchart/lines/lineModel';
import type { DragOrder } from '../../tvchart/lines/orderDrag';
import { useLineInputs } from '../../tvchart/lines/useLineInputs';
import { useOrderDragAction } from '../../tvchart/lines/useOrderDragAction';
import { useChartToggles } from '../../tvchart/useChartToggles';
import { registerKlinePill } from './klinePill';
import { buildLineRecords, settleOptimistic, type RecordHandlers, type RecordInputs } from './lineRecords';
import { syncOverlays, type Managed } from './overlaySync';

export function useKlineOverlays(chart: Chart | null) {
  const inputs = useLineInputs();
  const toggles = useChartToggles();
  const { t } = useTranslation();
  const cancel = useCancelOrder();
  const { drop, isModifying } = useOrderDragAction('kline');
  const [optimistic, setOptimistic] = useState<RecordInputs['optimistic']>(null);
  const [nudge, setNudge] = useState(0);
  const managed = useRef<Managed>(new Map());
  const latest = useRef({ inputs, cancel: cancel.mutate, drop, isModifying });
  latest.current = { inputs, cancel: cancel.mutate, drop, isModifying };
  const pd = inputs.market?.price_decimals ?? 2;

  const settled = settleOptimistic(optimistic, inputs.orders, pd);
  useEffect(() => {
    if (settled !== optimistic) setOptimistic(settled);
  }, [settled, optimistic]);

  const handlers = useMemo<RecordHandlers>(() => {
    const current = (o: LineOrder) =>
      latest.current.inputs.orders.find((x) => String(x.order_id) === String(o.order_id)) as DragOrder | undefined;
    return {
      cancel: (o) => {
        const order = current(o);
        if (order && !latest.current.inputs.cancelling) latest.current.cancel({ ...order, order_id: String(order.order_id) });
      },
      modify: (o) => setDisplayedForm({ type: 'modifyOrder', orderId: o.order_id as string }),
      drag: (o, price) => {
        const order = current(o);
        // Whatever happens next, this row is drawn again from its record.
        managed.current.delete(`order-${o.order_id}`);
        // One modify at a time from this chart; a drop meanwhile goes back.
        if (!order || latest.current.isModifying || !(price > 0)) return setNudge((n) => n + 1);
        const id = String(order.order_id);
        setOptimistic((prev) => (prev && prev.orderId === id && Math.abs(prev.price - price) < 10 ** -pd ? prev : { orderId: id, price }));
        latest.current.drop(order, price, {
          onBack: () => {
            setOptimistic((prev) => (prev?.orderId === id ? null : prev));
            setNudge((n) => n + 1);
          },
        });
      },
      reverse: () => useAppStore.setState({ showReversePositionModal: true }),
      close: () => setDisplayedForm({ type: 'closePosition' }),
      protect: () => setDisplayedForm({ type: 'modifyPosition' }),
    };
  }, [pd]);

  const list = useMemo(
    () =>
      inputs.market
        ? buildLineRecords(
            {
              market: inputs.market,
              mark: inputs.mark,
              position: inputs.position,
              liq: inputs.liq,
              orders: inputs.orders,
              hidePnl: inputs.hidePnl,
              canTrade: inputs.canTrade,
              toggles,
              optimistic: settled,
              t,
            },
            handlers,
          )
        : [],
    [
      inputs.market,
      inputs.mark,
      inputs.position,
      inputs.liq,
      inputs.orders,
      inputs.hidePnl,
      inputs.canTrade,
      toggles,
      settled,
      t,
      handlers,
    ],
  );

  useEffect(() => {
    if (!chart) return;
    registerKlinePill();
    syncOverlays(chart, list, managed.current);
  }, [chart, list, nudge]);

  // A new chart starts with none of ours.
  useEffect(() => {
    const owned = managed.current;
    return () => {
      if (chart) for (const id of owned.keys()) chart.removeOverlay({ id });
      owned.clear();
    };
  }, [chart]);
  return list;
}
