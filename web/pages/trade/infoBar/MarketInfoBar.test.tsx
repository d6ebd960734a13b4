// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { MarketInfoBar } from './MarketInfoBar';

vi.mock('../selector/MarketSelector', () => ({ MarketSelector: () => null }));

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', resources: {}, react: { useSuspense: false } }));

const initial = useAppStore.getState();
afterEach(() => {
  cleanup();
  useAppStore.setState(initial, true);
});

const ETH = 0;
const stats = (over: Record<string, number> = {}) => ({
  mark_price: 3000,
  index_price: 2999,
  daily_price_change: 1.5,
  daily_price_high: 3100,
  daily_price_low: 2900,
  daily_quote_token_volume: 1_000_000,
  daily_base_token_volume: 300,
  open_interest: 500_000,
  current_funding_rate: 0.0012,
  ...over,
});
const setStats = (entries: Record<number, object>) =>
  act(() => useAppStore.setState((s) => ({ perpsMarketsStats: { ...s.perpsMarketsStats, ...entries } })));
const showBar = () =>
  render(
    <QueryClientProvider client={new QueryClient()}>
      <TooltipProvider>
        <MarketInfoBar />
      </TooltipProvider>
    </QueryClientProvider>,
  );
const value = (key: string) => document.querySelector(`[data-info-key="${key}"] .qt-info-value`)?.textContent;

test("each item shows its own statistic as it moves; another market's move leaves the bar as it was", () => {
  useAppStore.setState({ currentMarketId: ETH, perpsMarketsStats: {} } as Partial<AppState>);
  showBar();
  expect(screen.getByTestId('market-info-bar').querySelectorAll('.qt-shimmer').length).toBeGreaterThan(0);
  setStats({ [ETH]: stats() });
  expect(value('markPrice')).toMatch(/3,000/);
  expect(value('indexPrice')).toMatch(/2,999/);
  for (const [field, to, key, shown] of [
    ['mark_price', 3010, 'markPrice', /3,010/],
    ['index_price', 3011, 'indexPrice', /3,011/],
    ['daily_price_change', -2.25, 'change', /-2\.25/],
    ['current_funding_rate', 0.0021, 'nextFunding', /0\.0021%/],
  ] as const) {
    setStats({ [ETH]: { ...useAppStore.getState().perpsMarketsStats[ETH], [field]: to } });
    expect(value(key)).toMatch(shown);
  }
  // another market's move leaves this one as it was
  setStats({ 1: stats({ mark_price: 1 }) });
  expect(value('markPrice')).toMatch(/3,010/);
});

test('the items become draggable only in edit mode, keeping their order and values while the drag kit loads', async () => {
  useAppStore.setState({ currentMarketId: ETH, perpsMarketsStats: { [ETH]: stats() } } as Partial<AppState>);
  showBar();
  const keys = () => [...document.querySelectorAll<HTMLElement>('[data-info-key]')].map((el) => el.dataset.infoKey);
  const order = keys();
  const item = () => document.querySelector<HTMLElement>('[data-info-key="markPrice"]')!;
  expect(item().getAttribute('aria-roledescription')).toBeNull();
  expect(item().style.cursor).toBe('text');

  act(() => useAppStore.getState().setPreference('customizableEditMode', true));
  // at once: the same items, now with the grab cursor; then the sortable row takes over
  expect(keys()).toEqual(order);
  expect(item().style.cursor).toBe('grab');
  // the drag kit's module is transformed on first import: slow on a busy machine
  await vi.waitFor(() => expect(item().getAttribute('aria-roledescription')).toBe('sortable'), { timeout: 15_000 });
  expect(keys()).toEqual(order);
  expect(value('markPrice')).toMatch(/3,000/);

  act(() => useAppStore.getState().setPreference('customizableEditMode', false));
  expect(item().getAttribute('aria-roledescription')).toBeNull();
});
