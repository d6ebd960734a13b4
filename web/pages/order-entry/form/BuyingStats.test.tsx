// @vitest-environment jsdom
// The buying figures: the market row belongs to the close form on mobile only.
import { act, cleanup, render, screen } from '@testing-library/react';
import { Profiler } from 'react';
import { afterEach, expect, it } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { ResponsiveOverride } from '../../../app/ui/responsive';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { BuyingStats } from './BuyingStats';

afterEach(() => {
  cleanup();
  resetStore();
});

const stats = (mark: number, change?: number) =>
  ({ 0: { mark_price: mark, index_price: 2000, daily_price_change: change } }) as unknown as AppState['perpsMarketsStats'];

function show(mobile: boolean, form: AppState['displayedForm']['type'], change?: number, onRender = () => {}) {
  setForm({ displayedForm: { type: form } as AppState['displayedForm'], perpsMarketsStats: stats(2000.5, change) });
  render(
    <ResponsiveOverride value={{ isMobile: mobile, isTablet: mobile }}>
      <TooltipProvider>
        <Profiler id="stats" onRender={onRender}>
          <BuyingStats />
        </Profiler>
      </TooltipProvider>
    </ResponsiveOverride>,
  );
  return screen.queryByTestId('buying-stats-market');
}

it.each([
  [true, 'placeOrder'],
  [false, 'closePosition'],
] as const)('no market row (mobile %s, %s)', (mobile, form) => {
  expect(show(mobile, form, 1)).toBeNull();
});

it.each([
  [2.5, '+2.50%', 'q-fg-success'],
  [-1.25, '-1.25%', 'q-fg-danger'],
  [0, '0.00%', null],
])('the mobile close form shows base, change %s and mark price', (change, text, cls) => {
  const row = show(true, 'closePosition', change)!;
  expect(row.textContent).toMatch(new RegExp(`ETH ${text.replace('+', '\\+')}2,000\\.5`));
  const span = [...row.querySelectorAll('span')].find((s) => s.textContent === text)!;
  if (cls) expect(span.className).toContain(cls);
  else expect(span.className).not.toMatch(/q-fg-/);
});

it('a moved mark redraws the figures only where the market row shows it', () => {
  let renders = 0;
  show(false, 'placeOrder', 1, () => renders++);
  renders = 0;
  act(() => useAppStore.setState({ perpsMarketsStats: stats(2100, 3) }));
  expect(renders).toBe(0);
  cleanup();

  const row = show(true, 'closePosition', 1)!;
  act(() => useAppStore.setState({ perpsMarketsStats: stats(2100, 3) }));
  expect(row.textContent).toMatch(/ETH \+3\.00%2,100/);
});
