// A bare page for the account-tables benchmark: the open-orders table of the trade page, with its
// row actions, fed through the stream's own message routing with a large snapshot of live orders
// and then a small update every 500 ms, as the orders channel sends them.
import { QueryClientProvider } from '@tanstack/react-query';
import i18next from 'i18next';
import { createRoot } from 'react-dom/client';
import { initReactI18next } from 'react-i18next';
import { MemoryRouter } from 'react-router';
import en from '../../../app/i18n/resources/en/translations.json';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { queryClient } from '../../../core/queryClient';
import { selectPerpsOrderBookMetas } from '../../../core/selectors/marketSelectors';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { dispatchStreamMessage } from '../../../stream/merge/dispatchStreamMessage';
import { normalizeStreamMessage } from '../../../stream/merge/normalizeStreamMessage';
import { OpenOrdersTable } from '../orders/OpenOrdersTable';

const ACCOUNT = 7;
const CHANNEL = `account_all_orders:${ACCOUNT}`;
const TYPES = ['limit', 'limit', 'limit', 'stop-loss-limit', 'take-profit-limit', 'twap'];

type Order = Record<string, unknown> & {
  order_id: string;
  market_index: number;
  filled_base_amount: number;
  remaining_base_amount: number;
  updated_at: number;
};

function makeOrders(count: number, marketIds: number[]): Record<string, Order[]> {
  const now = Math.floor(Date.now() / 1000);
  const out: Record<string, Order[]> = {};
  for (let i = 0; i < count; i++) {
    const market = marketIds[i % marketIds.length];
    const size = 1 + (i % 97) / 10;
    (out[market] ??= []).push({
      order_id: String(281_474_976_710_656 + i),
      client_order_index: i,
      market_index: market,
      owner_account_index: ACCOUNT,
      type: TYPES[i % TYPES.length],
      time_in_force: 'good-till-time',
      is_ask: i % 2 === 1,
      status: 'open',
      trigger_status: 'na',
      price: 1000 + (i % 500),
      trigger_price: i % 6 === 3 || i % 6 === 4 ? 990 + (i % 300) : 0,
      initial_base_amount: size,
      remaining_base_amount: size,
      filled_base_amount: 0,
      filled_quote_amount: 0,
      reduce_only: i % 10 === 0,
      order_expiry: (now + 86_400 * 28) * 1000,
      created_at: now - i,
      updated_at: now - i,
      parent_order_id: 0,
    });
  }
  return out;
}

const send = (type: string, orders: Record<string, Order[]>) =>
  dispatchStreamMessage(normalizeStreamMessage({ type: `${type}/account_all_orders`, channel: CHANNEL, orders }), () => {});

declare global {
  interface Window {
    bench: {
      /** Mounts the table on a snapshot of `count` orders; resolves with ms until the first rows are painted. */
      mount(count: number): Promise<number>;
      /** Starts the stream's updates: `perTick` orders get a partial fill every `everyMs`. */
      startUpdates(perTick: number, everyMs: number): void;
      stopUpdates(): void;
      /** Records every frame's duration until stopped. */
      recordFrames(): () => number[];
      rowsInDom(): number;
    };
  }
}

let all: Order[] = [];
let timer: ReturnType<typeof setInterval> | undefined;

window.bench = {
  async mount(count) {
    await i18next
      .use(initReactI18next)
      .init({ lng: 'en', resources: { en: { translations: en } }, defaultNS: 'translations', interpolation: { escapeValue: false } });
    const markets = Object.values(selectPerpsOrderBookMetas(useAppStore.getState()))
      .map((m) => m.market_id)
      .slice(0, 8);
    useAppStore.setState({ accountIndex: ACCOUNT, accountExistence: 'Exists', currentMarketId: markets[0] } as Partial<AppState>);
    const snapshot = makeOrders(count, markets);
    all = Object.values(snapshot).flat();
    const t0 = performance.now();
    send('subscribed', snapshot);
    createRoot(document.getElementById('root')!).render(
      <QueryClientProvider client={queryClient}>
        <MemoryRouter>
          <TooltipProvider>
            <div style={{ height: 400, display: 'flex', flexDirection: 'column', width: 1400 }}>
              <OpenOrdersTable accountIndex={ACCOUNT} allowActions navigateToMarket={() => {}} />
            </div>
          </TooltipProvider>
        </MemoryRouter>
      </QueryClientProvider>,
    );
    await new Promise<void>((ok) => {
      const check = () => (document.querySelector('[data-testid="row-0"]') ? ok() : requestAnimationFrame(check));
      check();
    });
    // The frame that paints the first rows has begun once the next one starts.
    await new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
    return performance.now() - t0;
  },
  startUpdates(perTick, everyMs) {
    let k = 0;
    timer = setInterval(() => {
      const changed: Record<string, Order[]> = {};
      for (let i = 0; i < perTick; i++) {
        const o = all[(k++ * 7919) % all.length];
        const fill = Math.min(o.remaining_base_amount, 0.1);
        Object.assign(o, {
          filled_base_amount: o.filled_base_amount + fill,
          remaining_base_amount: o.remaining_base_amount - fill,
          updated_at: Math.floor(Date.now() / 1000),
        });
        (changed[o.market_index] ??= []).push({ ...o });
      }
      send('update', changed);
    }, everyMs);
  },
  stopUpdates() {
    clearInterval(timer);
  },
  recordFrames() {
    const frames: number[] = [];
    let last = performance.now();
    let on = true;
    const step = (now: number) => {
      frames.push(now - last);
      last = now;
      if (on) requestAnimationFrame(step);
    };
    requestAnimationFrame((now) => {
      last = now;
      requestAnimationFrame(step);
    });
    return () => {
      on = false;
      return frames;
    };
  },
  rowsInDom: () => document.querySelectorAll('[data-testid="open-orders-table"] tbody tr').length,
};
