// @vitest-environment jsdom
// The buying figures: the market row belongs to the close form on mobile only.
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { ResponsiveOverride } from '../../../app/ui/responsive';
import type { AppState } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { BuyingStats } from './BuyingStats';

afterEach(() => {
  cleanup();
  resetStore();
});

function show(mobile: boolean, form: AppState['displayedForm']['type'], change?: number) {
  setForm({
    displayedForm: { type: form } as AppState['displayedForm'],
    perpsMarketsStats: { 0: { mark_price: 2000.5, index_price: 2000, daily_price_change: change } } as never,
  });
  render(
    <ResponsiveOverride value={{ isMobile: mobile, isTablet: mobile }}>
      <TooltipProvider>
        <BuyingStats />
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
