// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import i18next from 'i18next';
import type { ReactNode } from 'react';
import { initReactI18next } from 'react-i18next';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { analytics } from '../../app/analytics';
import { convertModel } from '../../api/models';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store/appStore';
import { configurePoolSettings } from '../../stream/pools/poolSettings';
import type { AccountExistence } from '../../trading/orderModel/accountEnums';

const world = vi.hoisted<{
  record: Record<string, unknown> | undefined;
  limits: { data: Record<string, unknown> | undefined; isLoading: boolean };
  collateral: number | null;
  vipChat: string;
}>(() => ({
  record: { account_type: 0, l1_address: '0xabc' },
  limits: { data: { can_create_public_pool: true, max_qlp_amount: 1500 }, isLoading: false },
  collateral: 2_000,
  vipChat: 'https://t.me/quorlin_vip_bot',
}));
vi.mock('../../stream/queries/accountQueries', () => ({
  useAccountLimits: () => world.limits,
  useCurrentAccountRecord: () => world.record,
  useL1Accounts: () => ({ data: [{ index: 7, account_type: 0 }] }),
  useIsPublicPoolAccount: () => false,
}));
vi.mock('../../stream/pools/equity', () => ({ useAvailableCollateral: () => world.collateral }));
vi.mock('../../tx/builders/sendAccountTxs', () => ({
  sendMintShares: vi.fn(() => new Promise(() => {})),
  sendBurnShares: vi.fn(() => new Promise(() => {})),
}));
vi.mock('../../app/session/useIsRegistered', () => ({ useVerifyAccount: () => ({ mutate: vi.fn(), isPending: false }) }));
vi.mock('../../app/desktop/openExternalLink', () => ({ openExternalLink: vi.fn() }));
vi.mock('../../core/constants/productLinks', () => ({
  PRODUCT_LINKS: {
    get vipChat() {
      return world.vipChat;
    },
  },
}));

import { openExternalLink } from '../../app/desktop/openExternalLink';
import { sendBurnShares, sendMintShares } from '../../tx/builders/sendAccountTxs';
import { CreatePublicPoolButton, CreatePublicPoolModalContent, vipChatAddress } from './CreatePublicPoolModal';
import { FeeDiscountModal } from './FeeDiscountModal';
import { PoolPerformance } from './PoolPerformance';
import { PublicPoolDepositForm, PublicPoolWithdrawForm } from './PoolShareForms';
import { PublicPoolActions } from './PublicPoolPage';

const WALLET = '0x00000000000000000000000000000000000000aa';
const OPERATOR = '0x1111111111111111111111111111111111111111';
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

const mount = (node: ReactNode) =>
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter>
        <TooltipProvider>{node}</TooltipProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );

function session(state: AccountExistence, restricted = false) {
  queryClient.setQueryData(['geoLocation'], restricted);
  useAppStore.setState({ accountExistence: state, l1Address: WALLET, accountIndex: 7, showOnboarding: false, showFeeTiersModal: false });
}

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
beforeEach(() => {
  world.record = { account_type: 0, l1_address: WALLET };
  world.limits = { data: { can_create_public_pool: true, max_qlp_amount: 1500 }, isLoading: false };
  world.collateral = 2_000;
  world.vipChat = 'https://t.me/quorlin_vip_bot';
  configurePoolSettings({ exchangePoolOperatorAddress: '' });
});
afterEach(() => {
  cleanup();
  queryClient.clear();
  vi.clearAllMocks();
});

describe('create public pool button', () => {
  test.each<[string, AccountExistence, boolean, Record<string, unknown> | undefined, boolean, string | null]>([
    ['restricted region', 'Exists', true, { account_type: 0 }, false, null],
    ['existence still deciding', 'Deciding', false, { account_type: 0 }, false, null],
    ['no account record', 'Exists', false, undefined, false, null],
    ['limits loading', 'Exists', false, { account_type: 0 }, true, null],
    ['a main account', 'Exists', false, { account_type: 0 }, false, 'Create Public Pool'],
    ['a sub-account', 'Exists', false, { account_type: 1 }, false, 'Switch'],
    ['keys that do not match', 'KeysDontMatch', false, { account_type: 0 }, false, 'Authenticate'],
  ])('%s', (_, state, restricted, record, loading, text) => {
    session(state, restricted);
    world.record = record;
    world.limits = { ...world.limits, isLoading: loading };
    const { container } = mount(<CreatePublicPoolButton />);
    if (text === null) expect(container.querySelector('button')).toBeNull();
    else expect(screen.getByRole('button').textContent).toBe(text);
  });

  test('authenticate opens the onboarding dialog', () => {
    session('KeysDontMatch');
    mount(<CreatePublicPoolButton />);
    fireEvent.click(screen.getByRole('button', { name: 'Authenticate' }));
    expect(useAppStore.getState().showOnboarding).toBe(true);
  });
});

describe('pool creation without access', () => {
  test('the Telegram button opens the VIP chat with the wallet, records the click and closes', () => {
    session('Exists');
    world.limits = { data: { can_create_public_pool: false }, isLoading: false };
    const track = vi.spyOn(analytics, 'track');
    const onDone = vi.fn();
    mount(<CreatePublicPoolModalContent onDone={onDone} />);
    expect(screen.getByText(/pool creation is whitelist-only/)).toBeTruthy();
    expect(screen.queryByTestId('create-pool-form')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Reach us on Telegram' }));
    expect(openExternalLink).toHaveBeenCalledWith(`https://t.me/quorlin_vip_bot?start=pool-${WALLET}`);
    expect(track).toHaveBeenCalledWith('Public Pool Create Telegram Button Clicked');
    expect(onDone).toHaveBeenCalled();
    expect(screen.getByTestId('create-pool-access').querySelector('.q-social-links')).not.toBeNull();
  });

  test('an unconfigured chat link offers no button', () => {
    session('Exists');
    world.limits = { data: { can_create_public_pool: false }, isLoading: false };
    world.vipChat = '';
    mount(<CreatePublicPoolModalContent onDone={() => {}} />);
    expect(screen.queryByRole('button', { name: 'Reach us on Telegram' })).toBeNull();
  });

  test('the start parameter replaces one the link already carries and keeps the others', () => {
    expect(vipChatAddress('https://t.me/bot?start=old&x=1', '0xab')).toBe('https://t.me/bot?start=pool-0xab&x=1');
  });

  test('the fee and minimum-share fields explain themselves', async () => {
    session('Exists');
    mount(<CreatePublicPoolModalContent onDone={() => {}} />);
    const triggers = screen.getByTestId('create-pool-form').querySelectorAll('.q-info-trigger');
    expect(triggers).toHaveLength(2);
    // The field keeps its own name; the explanation is not part of it.
    expect(screen.getByRole('textbox', { name: 'Operator Fee' })).toBe(screen.getByTestId('create-pool-fee'));
    fireEvent.pointerMove(triggers[0]);
    fireEvent.focus(triggers[0].parentElement!);
    await waitFor(() => expect(document.querySelector('.q-tooltip')?.textContent).toContain("The share of the pool's profits"));
  });
});

const poolRecord = (over: Record<string, unknown>) =>
  convertModel('Account', {
    account_type: 2,
    l1_address: OPERATOR,
    total_asset_value: '1000',
    pool_info: {
      status: 0,
      operator_fee: '12.345',
      min_operator_share_rate: '5',
      total_shares: 1_000_000,
      operator_shares: 1_000_000,
      daily_returns: [],
      share_prices: [],
      strategies: [],
    },
    positions: [],
    assets: [],
    shares: [],
    ...over,
  });

describe('pool overview', () => {
  test.each([
    ['a community pool', 2, '', 'Community', true],
    ['a pool of the configured exchange operator', 2, OPERATOR.toUpperCase(), 'Quorlin', false],
    ['the exchange pool', 3, '', 'Quorlin', false],
  ])('%s', (_, type, configured, operator, banner) => {
    configurePoolSettings({ exchangePoolOperatorAddress: configured });
    const record = poolRecord({ account_type: type });
    mount(
      <PoolPerformance
        pool={9}
        record={record}
        info={record.pool_info as never}
        hideFigures={false}
        showCalendar={false}
        strategy={null}
        onStrategy={() => {}}
      />,
    );
    expect(screen.getByTestId('pool-operator').textContent).toBe(operator);
    expect(screen.queryByTestId('pool-community-banner') !== null).toBe(banner);
  });

  test('terms show up to two decimals, each row explained, and the leader copies its address', async () => {
    session('Exists');
    const writeText = vi.fn(async () => {});
    Object.assign(navigator, { clipboard: { writeText } });
    const record = poolRecord({});
    mount(
      <PoolPerformance
        pool={9}
        record={record}
        info={record.pool_info as never}
        hideFigures={false}
        showCalendar={false}
        strategy={null}
        onStrategy={() => {}}
      />,
    );
    expect(screen.getByTestId('pool-operator-fee').textContent).toBe('12.35%');
    expect(screen.getByTestId('pool-minimum-operator-share').textContent).toBe('5%');
    expect(screen.getByTestId('public-pool-performance-tabs').querySelectorAll('.q-info-trigger')).toHaveLength(3);
    expect(screen.getByTestId('pool-leader').textContent).toBe('0x1111...1111');
    fireEvent.click(screen.getByRole('button', { name: /^Copy Address/ }));
    await waitFor(() => expect(writeText).toHaveBeenCalledWith(OPERATOR));
  });

  test('a pool without an operator address shows no leader', () => {
    const record = poolRecord({ l1_address: '' });
    mount(
      <PoolPerformance
        pool={9}
        record={record}
        info={record.pool_info as never}
        hideFigures={false}
        showCalendar={false}
        strategy={null}
        onStrategy={() => {}}
      />,
    );
    expect(screen.getByTestId('pool-leader').textContent).toBe('-');
    expect(screen.queryByRole('button', { name: 'Copy Address' })).toBeNull();
  });
});

describe('pool calendar', () => {
  test.each([true, false])('APR shown %s: the stats offer the calendar of the daily returns', async (shown) => {
    const record = poolRecord({});
    const yesterday = Math.floor(Date.now() / 86_400_000) * 86_400 - 86_400;
    queryClient.setQueryData(['publicPools', { by: 'index', value: '9' }], {
      ...record,
      pool_info: { ...record.pool_info, daily_returns: [{ timestamp: yesterday + 600, daily_return: 0.012 }] },
    });
    mount(
      <PoolPerformance
        pool={9}
        record={record}
        info={record.pool_info as never}
        hideFigures={false}
        showCalendar={shown}
        strategy={null}
        onStrategy={() => {}}
      />,
    );
    fireEvent.click(screen.getByTestId('pool-tab-stats'));
    expect(screen.queryByTestId('pool-pnl-calendar-icon') !== null).toBe(shown);
    if (!shown) return;
    fireEvent.click(screen.getByTestId('pool-pnl-calendar-icon'));
    const calendar = await screen.findByTestId('pnl-calendar-modal');
    expect(calendar.textContent).toContain('QLP Performance');
    expect(calendar.textContent).toContain('Daily return % is calculated at market close');
    const day = screen.getByTestId(`pnl-calendar-day-${new Date(yesterday * 1000).getUTCDate()}`);
    expect(day.textContent).toContain('1.2%');
    expect(screen.getByTestId('pnl-calendar-green-days').textContent).toBe('1');
    expect(screen.queryByTestId('pnl-calendar-total-profit')).toBeNull();
  });
});

describe('deposit form', () => {
  const qlp = poolRecord({ account_type: 3, l1_address: '' });

  test.each<[AccountExistence, string]>([
    ['NoWallet', 'blocker-connect'],
    ['KeysDontMatch', 'blocker-authenticate'],
    ['Exists', 'pool-deposit-submit'],
  ])('while the account is %s the form offers %s', (state, shown) => {
    session(state);
    mount(<PublicPoolDepositForm pool={9} record={qlp} onDone={() => {}} />);
    expect(screen.getByTestId(shown)).toBeTruthy();
    if (state !== 'Exists') expect(screen.queryByTestId('pool-deposit-submit')).toBeNull();
  });

  test('the QLP deposit limit leads to staking and explains the limit', async () => {
    session('Exists');
    mount(<PublicPoolDepositForm pool={9} record={qlp} onDone={() => {}} />);
    const limit = screen.getByTestId('pool-max-deposit-limit');
    expect(limit.getAttribute('href')).toBe('/staking');
    expect(limit.textContent).toBe('$1.50K');
    fireEvent.focus(limit.parentElement!);
    await waitFor(() =>
      expect(document.querySelector('.q-tooltip')?.textContent).toContain(
        'Deposit limit: $1,500.00. Stake more QRN to increase your limit.',
      ),
    );
  });

  test('Max fills what may be deposited and marks itself until the field takes focus; the send is recorded', async () => {
    session('Exists');
    const track = vi.spyOn(analytics, 'track');
    // 1,000 USDC over 1,000,000 shares: 0.001 a share; 2,000 USDC of collateral buys 2,000,000 of them.
    mount(<PublicPoolDepositForm pool={9} record={poolRecord({})} onDone={() => {}} />);
    const max = screen.getByRole('button', { name: 'Max' });
    const field = screen.getByTestId<HTMLInputElement>('pool-deposit-amount');
    expect(max.getAttribute('aria-pressed')).toBe('false');
    fireEvent.click(max);
    expect(field.value).toBe('2000.00');
    expect(max.getAttribute('aria-pressed')).toBe('true');
    fireEvent.focus(field);
    expect(max.getAttribute('aria-pressed')).toBe('false');
    fireEvent.click(screen.getByTestId('pool-deposit-submit'));
    expect(track).toHaveBeenCalledWith('Public Pool Deposit Button Submitted', { amount: 2000, availableToDeposit: 2000, isQLP: false });
    await waitFor(() => expect(sendMintShares).toHaveBeenCalledWith({ accountIndex: 7, publicPoolIndex: 9, shareAmount: '2000000' }));
  });

  test('a community pool has no deposit limit row', () => {
    session('Exists');
    mount(<PublicPoolDepositForm pool={9} record={poolRecord({})} onDone={() => {}} />);
    expect(screen.queryByTestId('pool-max-deposit-limit')).toBeNull();
  });
});

describe('withdraw form', () => {
  const HOUR = 3_600_000;
  // 4,000 shares at 0.001 USDC: a holding of 4 USDC, offered only as Withdraw All.
  function holding(entryAgoMs: number) {
    useAppStore.setState({
      systemConfig: { liquidity_pool_cooldown_period: HOUR } as never,
      accounts: {
        7: { shares: [{ public_pool_index: 9, shares_amount: 4_000, principal_amount: 4, entry_timestamp: Date.now() - entryAgoMs }] },
      } as never,
    });
  }
  test.each([
    ['the QLP ten minutes after a deposit', 3, 10 * 60_000, true],
    ['the QLP once the cooldown is over', 3, 2 * HOUR, false],
    ['a community pool, which has no cooldown', 2, 10 * 60_000, false],
  ])('Withdraw All for a small holding in %s (account type %i): disabled %s', (_, type, ago, disabled) => {
    session('Exists');
    holding(ago);
    mount(<PublicPoolWithdrawForm pool={9} record={poolRecord({ account_type: type, l1_address: '' })} onDone={() => {}} />);
    const button = screen.getByTestId<HTMLButtonElement>('pool-withdraw-all');
    expect(button.disabled).toBe(disabled);
    expect(screen.queryByText(/You need to wait 50m for cooldown period to end/) !== null).toBe(disabled);
  });
});

describe('restricted region', () => {
  test.each([false, true])('restricted %s: pool actions and the fee tiers dialog', (restricted) => {
    session('Exists', restricted);
    useAppStore.setState({ showFeeTiersModal: true });
    mount(
      <>
        <PublicPoolActions pool={9} record={poolRecord({}) as never} />
        <FeeDiscountModal />
      </>,
    );
    expect(screen.queryByTestId('pool-deposit-open') === null).toBe(restricted);
    expect(screen.queryByTestId('fee-tiers-modal') === null).toBe(restricted);
  });
});

describe('withdraw sends', () => {
  test.each([
    // shares held, typed amount (none: Withdraw All), recorded amount, shares burned
    [4_000, null, 4, 4_000],
    [20_000, '10', 10, 10_000],
  ])('%i shares, typed %s: records the amount %d and burns %i shares', async (shares, typed, recorded, burned) => {
    session('Exists');
    useAppStore.setState({
      accounts: { 7: { shares: [{ public_pool_index: 9, shares_amount: shares, principal_amount: 4, entry_timestamp: 0 }] } } as never,
    });
    const track = vi.spyOn(analytics, 'track');
    mount(<PublicPoolWithdrawForm pool={9} record={poolRecord({})} onDone={() => {}} />);
    if (typed === null) fireEvent.click(screen.getByTestId('pool-withdraw-all'));
    else {
      fireEvent.change(screen.getByTestId('pool-withdraw-amount'), { target: { value: typed } });
      fireEvent.click(screen.getByTestId('pool-withdraw-submit'));
    }
    expect(track).toHaveBeenCalledWith('Public Pool Withdraw Button Submitted', {
      amount: recorded,
      availableToWithdraw: shares / 1_000,
      poolAvailableBalance: 0,
    });
    await waitFor(() => expect(sendBurnShares).toHaveBeenCalledWith({ accountIndex: 7, publicPoolIndex: 9, shareAmount: String(burned) }));
  });
});
