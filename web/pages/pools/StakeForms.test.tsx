// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test, vi } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { useAppStore } from '../../core/store/appStore';

const protocol = vi.hoisted(() => ({ principal: 0 }));
vi.mock('../../stream/queries/poolQueries', () => ({
  useProtocolPool: () => ({ isLoading: false, data: { account_share: { principal_amount: protocol.principal } } }),
}));
vi.mock('../../tx/builders/sendAccountTxs', () => ({ sendStakeAssets: vi.fn(), sendUnstakeAssets: vi.fn(async () => ({})) }));

import { sendUnstakeAssets } from '../../tx/builders/sendAccountTxs';
import { StakePoolUnstakeForm } from './StakeForms';

const POOL = 281474976710000;
const ME = 40;

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

function holding(shares: number) {
  useAppStore.setState({
    accountIndex: ME,
    accounts: { [ME]: { shares: [{ public_pool_index: POOL, shares_amount: shares, principal_amount: 0, entry_timestamp: 0 }] } } as never,
  });
}

// Staked values and QLP requirements whose difference is not exact in binary (5.1 - 0.2 = 4.8999...).
test.each([
  // shares, price, QLP principal, available text, shares unstaked
  [51, 0.1, 2, '4.90', 49],
  [485, 0.01, 4, '4.45', 445],
  [1000, 0.01, 1, '9.90', 990],
])('%s shares at %s with %s USDC in QLP: Max offers %s and unstakes %s shares', async (shares, price, principal, text, sent) => {
  protocol.principal = principal;
  holding(shares);
  render(
    <TooltipProvider>
      <StakePoolUnstakeForm pool={POOL} price={price} frozen={false} onDone={() => {}} />
    </TooltipProvider>,
  );
  fireEvent.click(screen.getByRole('button', { name: 'Max' }));
  expect(screen.getByTestId<HTMLInputElement>('unstake-amount').value).toBe(text);
  expect(screen.queryByText('Insufficient Funds')).toBeNull();
  const button = screen.getByTestId('unstake-submit');
  expect(button).not.toBeDisabled();
  fireEvent.click(button);
  await waitFor(() => expect(sendUnstakeAssets).toHaveBeenCalledWith(expect.objectContaining({ shareAmount: String(sent) })));
});

test('an amount a cent above what may leave is refused', () => {
  protocol.principal = 2;
  holding(51);
  render(
    <TooltipProvider>
      <StakePoolUnstakeForm pool={POOL} price={0.1} frozen={false} onDone={() => {}} />
    </TooltipProvider>,
  );
  fireEvent.change(screen.getByTestId('unstake-amount'), { target: { value: '4.91' } });
  expect(screen.getByText('Insufficient Funds')).toBeInTheDocument();
  expect(screen.getByTestId('unstake-submit')).toBeDisabled();
});

test('the QLP requirement row explains why that much stays staked; without QLP deposits it reads "-"', async () => {
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
  protocol.principal = 500;
  holding(5100);
  render(
    <TooltipProvider>
      <StakePoolUnstakeForm pool={POOL} price={0.01} frozen={false} onDone={() => {}} />
    </TooltipProvider>,
  );
  expect(screen.getByTestId('unstake-min-staking-req').textContent).toBe('50.00 QRN');
  const row = screen.getByTestId('unstake-min-staking-req').parentElement!;
  fireEvent.focus(row.querySelector('.q-tooltip-trigger')!);
  expect(
    (
      await screen.findAllByText(
        'You need at least 50.00 QRN staked because of QLP deposits. Withdraw collateral from QLP to unstake more.',
      )
    )[0],
  ).toBeInTheDocument();
  cleanup();
  protocol.principal = 0;
  render(
    <TooltipProvider>
      <StakePoolUnstakeForm pool={POOL} price={0.01} frozen={false} onDone={() => {}} />
    </TooltipProvider>,
  );
  expect(screen.getByTestId('unstake-min-staking-req').textContent).toBe('-');
  expect(screen.getByTestId('unstake-min-staking-req').parentElement!.querySelector('.q-tooltip-trigger')).toBeNull();
});
