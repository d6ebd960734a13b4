// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test, vi } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { useAppStore } from '../../core/store/appStore';

const amounts = vi.hoisted<{ value: Record<string, number | undefined> }>(() => ({ value: {} }));
vi.mock('../../stream/pools/equity', () => ({
  useStakingEligibility: () => ({ getEligibilityAmount: (kind: string) => amounts.value[kind] as number }),
}));
const track = vi.hoisted(() => vi.fn());
vi.mock('../../app/analytics', async (real) => ({ ...(await real<object>()), analytics: { track } }));

import { PendingUnstakesTable, RewardsGrid } from './StakingPanels';

beforeAll(async () => {
  await i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } });
  // jsdom has no layout: a viewport for the virtualised table.
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({
    width: 400,
    height: 320,
    top: 0,
    left: 0,
    right: 400,
    bottom: 320,
    x: 0,
    y: 0,
    toJSON() {},
  });
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(320);
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

const eligible = (key: string) => within(screen.getByTestId(`reward-${key}`)).queryByText('Eligible') !== null;

test.each([
  // effective (staked + leased), staked by the account, staked by the wallet, eligible: credits, QLP, fees, discounts
  [undefined, undefined, undefined, [true, false, false, false]],
  [0, 0, 0, [true, false, false, false]],
  [999.99, 1, 100, [true, true, true, false]],
  [1_000, 0.99, 99.99, [true, false, false, true]],
])('effective %s, account %s, wallet %s: eligible %j', (effective, account, wallet, expected) => {
  amounts.value = { total_effective_qrn: effective, staked_qrn_by_account: account, staked_qrn_by_l1: wallet };
  render(
    <TooltipProvider>
      <RewardsGrid />
    </TooltipProvider>,
  );
  const keys = [
    'staking_rewards_borrowing_title',
    'staking_rewards_qlp_title',
    'staking_rewards_fee_title',
    'staking_rewards_discount_title',
  ];
  expect(keys.map(eligible)).toEqual(expected);
  expect(screen.getByText('Coming soon').className).toContain('q-pool-dim');
});

test('the QLP card explains the allowance from the staked QRN, and opening a card tooltip is recorded', async () => {
  amounts.value = { total_effective_qrn: 0, staked_qrn_by_account: 1234.56, staked_qrn_by_l1: 0 };
  render(
    <TooltipProvider>
      <RewardsGrid />
    </TooltipProvider>,
  );
  const card = screen.getByTestId('reward-staking_rewards_qlp_title');
  const trigger = card.querySelector('.q-info-trigger') as HTMLElement;
  fireEvent.pointerEnter(trigger.parentElement!.parentElement!);
  expect(track).toHaveBeenCalledWith('Staking Reward Tooltip Clicked', { reward: 'staking_rewards_qlp_title' });
  await act(async () => {
    fireEvent.focus(trigger.parentElement!);
  });
  expect((await screen.findAllByText(/Current allowance: 12,345 USDC\./))[0]).toBeInTheDocument();
});

test.each([
  ['M/d/yyyy', '3/4/2026 05:06:07'],
  ['d/M/yyyy', '4/3/2026 05:06:07'],
])('pending unstakes: processing once due, pending before, unlock time in the %s order', (order, shown) => {
  useAppStore.setState((s) => ({ accountExistence: 'Exists', preferences: { ...s.preferences, dateFormatting: order } }) as never);
  const due = new Date(2026, 2, 4, 5, 6, 7).getTime();
  render(
    <PendingUnstakesTable
      unlocks={[
        { amount: '100', unlock_timestamp: due },
        { amount: 2.5, unlock_timestamp: Date.now() + 3_600_000 },
      ]}
    />,
  );
  expect(screen.getByTestId('row-0').textContent).toBe(`100.00 QRNProcessing${shown}`);
  expect(screen.getByTestId('row-1-cell-status').textContent).toBe('Pending');
  expect(screen.getByTestId('row-1-cell-amount').textContent).toBe('2.50 QRN');
});

test('no pending unstakes: the empty text; no account: the table gate instead', () => {
  useAppStore.setState({ accountExistence: 'Exists' } as never);
  render(<PendingUnstakesTable unlocks={[]} />);
  expect(screen.getByTestId('pending-unstakes-empty').textContent).toBe('No pending unstakes');
  cleanup();
  useAppStore.setState({ accountExistence: 'NoWallet' } as never);
  render(<PendingUnstakesTable unlocks={[{ amount: '1', unlock_timestamp: 0 }]} />);
  expect(screen.queryByTestId('pending-unstakes-table')).toBeNull();
});
