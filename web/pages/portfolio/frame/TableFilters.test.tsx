// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { analytics } from '../../../app/analytics';
import english from '../../../app/i18n/resources/en/translations.json';
import { setLayoutPreference, useLayoutStore } from '../../../core/preferences/layout/layoutStore';
import { useAppStore } from '../../../core/store/appStore';
import { resetTableFilters } from '../../../core/store/tableFilterActions';
import { TableFilters } from './TableFilters';

const track = vi.spyOn(analytics, 'track').mockImplementation(() => {});
const filters = () => useAppStore.getState().tableFilters;

/** The bar's own controls, left to right, by the part of their test id after the tab. */
const controlsOf = (tab: string, container: HTMLElement) =>
  [...container.querySelectorAll<HTMLElement>('[data-testid]')]
    .map((el) => el.dataset.testid!)
    .filter((id) => id.startsWith(`${tab}-`) && !/-(all|asks|bids)$/.test(id))
    .map((id) => id.slice(tab.length + 1));

/** Opens a filter's menu from the keyboard, as the menu kit in a test DOM expects. */
function choose(trigger: string, option: string) {
  const button = screen.getByTestId(trigger);
  act(() => {
    button.focus();
    fireEvent.keyDown(button, { key: 'Enter' });
  });
  fireEvent.click(screen.getByTestId(`${trigger}-${option}`));
}

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
beforeEach(() => {
  useAppStore.setState({ accountIndex: 7, accountExistence: 'Exists' });
  resetTableFilters();
  setLayoutPreference('aggregateByOrder', false);
  track.mockClear();
});
afterEach(cleanup);

describe('the filter bar of each tab', () => {
  it.each([
    ['positions', ['side-filter']],
    ['open_orders', ['side-filter', 'market-type-filter', 'market-filter', 'order-type-filter']],
    [
      'trade_history',
      ['side-filter', 'export-button', 'role-filter', 'trade-type-filter', 'market-type-filter', 'market-filter', 'aggregate-by-order'],
    ],
    ['funding_history', ['side-filter', 'export-button', 'market-filter']],
    ['liquidations', ['market-filter']],
    ['transfers', ['transfer-type-filter']],
    ['assets', ['hide-small-balances']],
    ['deposits', []],
  ])('%s shows %j', (tab, expected) => {
    const { container } = render(<TableFilters tab={tab} />);
    expect(controlsOf(tab, container)).toEqual(expected);
  });

  it('leaves the export out while the account does not exist', () => {
    useAppStore.setState({ accountExistence: 'ShouldDeposit' });
    const { container } = render(<TableFilters tab="trade_history" />);
    expect(controlsOf('trade_history', container)).not.toContain('export-button');
    expect(controlsOf('trade_history', container)).toContain('role-filter');
  });

  it('drops a spot market on the funding tab, which offers perpetuals only', () => {
    useAppStore.setState((s) => ({ tableFilters: { ...s.tableFilters, marketId: 2048 } }));
    render(<TableFilters tab="trade_history" />);
    expect(filters().marketId).toBe(2048);
    cleanup();
    render(<TableFilters tab="funding_history" />);
    expect(filters().marketId).toBeUndefined();
  });
});

describe('the trade and transfer filters', () => {
  it.each([
    ['trade_history-role-filter', 'maker', 'role', 'Role Filter Changed', { role: 'maker' }, 'Maker'],
    ['trade_history-role-filter', 'taker', 'role', 'Role Filter Changed', { role: 'taker' }, 'Taker'],
    [
      'trade_history-trade-type-filter',
      'market-settlement',
      'tradeType',
      'Trade Type Filter Changed',
      { tradeType: 'market-settlement' },
      'Market Settlement',
    ],
    [
      'trade_history-trade-type-filter',
      'liquidation',
      'tradeType',
      'Trade Type Filter Changed',
      { tradeType: 'liquidation' },
      'Liquidation',
    ],
    [
      'transfers-transfer-type-filter',
      'L1UnstakeAssets',
      'transferHistoryType',
      'Transfer Type Filter Changed',
      { transferType: 'L1UnstakeAssets' },
      'L1 Unstake',
    ],
    [
      'transfers-transfer-type-filter',
      'L2MintShares',
      'transferHistoryType',
      'Transfer Type Filter Changed',
      { transferType: 'L2MintShares' },
      'Public Pool Deposit',
    ],
  ] as const)('%s: choosing %s sets only that filter and records it', (trigger, option, field, event, props, text) => {
    const tab = trigger.startsWith('transfers') ? 'transfers' : 'trade_history';
    render(<TableFilters tab={tab} />);
    choose(trigger, option);
    expect(Object.entries(filters()).filter(([, v]) => v !== 'all' && v !== false && v !== undefined)).toEqual([[field, option]]);
    expect(track).toHaveBeenCalledWith(event, { tab, ...props });
    expect(screen.getByTestId(trigger).textContent).toBe(text);
  });

  it('the triggers show the filter names while "all" is chosen', () => {
    render(
      <>
        <TableFilters tab="trade_history" />
        <TableFilters tab="transfers" />
      </>,
    );
    expect(screen.getByTestId('trade_history-role-filter').textContent).toBe('Role');
    expect(screen.getByTestId('trade_history-trade-type-filter').textContent).toBe('Type');
    expect(screen.getByTestId('transfers-transfer-type-filter').textContent).toBe('Type');
  });
});

describe('the aggregate-by-order checkbox', () => {
  it('copies the kept choice into the filters at mount and whenever the choice changes', () => {
    setLayoutPreference('aggregateByOrder', true);
    render(<TableFilters tab="trade_history" />);
    const box = screen.getByTestId<HTMLInputElement>('trade_history-aggregate-by-order');
    expect(box.checked).toBe(true);
    expect(filters().aggregateByOrder).toBe(true);
    // Changed elsewhere (another panel, a reload of the layout).
    act(() => setLayoutPreference('aggregateByOrder', false));
    expect(filters().aggregateByOrder).toBe(false);
    expect(box.checked).toBe(false);
  });

  it('a click keeps the choice and records it', () => {
    render(<TableFilters tab="trade_history" />);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Aggregate' }));
    expect(useLayoutStore.getState().layoutPreferences.aggregateByOrder).toBe(true);
    expect(filters().aggregateByOrder).toBe(true);
    expect(track).toHaveBeenCalledWith('Aggregate By Order Changed', { tab: 'trade_history', aggregateByOrder: true });
  });
});

it('hide small balances toggles its preference', () => {
  act(() => useAppStore.getState().setPreference('hideSmallBalances', false));
  render(<TableFilters tab="assets" />);
  const box = screen.getByRole('checkbox', { name: 'Hide Small Balances' });
  fireEvent.click(box);
  expect(useAppStore.getState().preferences.hideSmallBalances).toBe(true);
  fireEvent.click(box);
  expect(useAppStore.getState().preferences.hideSmallBalances).toBe(false);
});
