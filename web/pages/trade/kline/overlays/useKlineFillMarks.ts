// The account's fills on the second chart, fetched for the visible bars 200 ms after the view settles.
import { ActionType, type Chart } from 'klinecharts';
import { useEffect } from 'react';
import { colorTokens as c } from '../../../../app/styles/colorTokens';
import { useAccountExists } from '../../../../app/session/useAccountExistence';
import { selectCurrentMarket } from '../../../../core/selectors/marketSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { fetchMarkOrders } from '../../tvchart/markOrders';
import { useChartToggles } from '../../tvchart/useChartToggles';
import { FILL_ANNOTATION, registerFillAnnotation } from './fillAnnotation';
import { buildFillGroups } from './fillGroups';

const VIEW_ACTIONS = [ActionType.OnScroll, ActionType.OnZoom, ActionType.OnVisibleRangeChange];

const DEBOUNCE_MS = 200;

export function useKlineFillMarks(chart: Chart | null, loading: boolean) {
  const { showBuySellMarks } = useChartToggles();
  const exists = useAccountExists();
  const account = useAppStore((s) => s.accountIndex);
  const market = useAppStore(selectCurrentMarket);
  const resolution = useAppStore((s) => String(s.preferences.candlestickResolution ?? '5'));

  useEffect(() => {
    if (!chart || loading || !market || !showBuySellMarks || !exists || account === null || account === undefined) return;
    registerFillAnnotation();
    let request = 0;
    let last = '';
    let timer: ReturnType<typeof setTimeout> | undefined;
    let ended = false;
    const ids: string[] = [];
    const clear = () => {
      for (const id of ids.splice(0)) chart.removeOverlay({ id });
    };
    const query = () => {
      const list = chart.getDataList();
      if (list.length === 0) return;
      const range = chart.getVisibleRange();
      const first = list[Math.max(0, Math.min(list.length - 1, range.from))];
      const lastBar = list[Math.max(0, Math.min(list.length - 1, range.to - 1))];
      const from = Math.floor(first.timestamp / 1000);
      const to = Math.max(Math.floor(lastBar.timestamp / 1000), Math.floor(Date.now() / 1000));
      const key = `${first.timestamp}-${lastBar.timestamp}`;
      if (key === last) return;
      last = key;
      const mine = ++request;
      fetchMarkOrders(account, market.market_id, from, to)
        .then((orders) => {
          if (ended || mine !== request) return;
          const bars = new Map(chart.getDataList().map((b) => [b.timestamp, b]));
          const groups = buildFillGroups(
            orders,
            {
              market_id: market.market_id,
              symbol: market.symbol,
              isSpot: market.market_type === 'spot',
              sizeDecimals: market.size_decimals,
              priceDecimals: market.price_decimals,
            },
            resolution,
            new Set(bars.keys()),
          );
          clear();
          for (const g of groups) {
            const id = chart.createOverlay({
              name: FILL_ANNOTATION,
              id: g.id,
              zLevel: -10,
              points: [{ timestamp: g.barTime + 2000, value: bars.get(g.barTime)!.high }],
              extendData: { label: g.sell ? 'S' : 'B', color: g.sell ? c['red-5'] : c['green-5'], stack: g.stack, text: g.text },
            });
            if (typeof id === 'string') ids.push(id);
          }
        })
        .catch((error) => {
          console.error(error);
          clear();
        });
    };
    const later = () => {
      clearTimeout(timer);
      timer = setTimeout(query, DEBOUNCE_MS);
    };
    later();
    for (const action of VIEW_ACTIONS) chart.subscribeAction(action, later);
    return () => {
      ended = true;
      clearTimeout(timer);
      for (const action of VIEW_ACTIONS) chart.unsubscribeAction(action, later);
      clear();
    };
  }, [chart, loading, market, showBuySellMarks, exists, account, resolution]);
}
