// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { MarginMode } from '../../../trading/orderModel/accountEnums';
import { MarketAnnouncementModal } from './MarketAnnouncementModal';

vi.mock('../../../core/constants/productLinks', () => ({ PRODUCT_LINKS: { documentation: 'https://docs.example' } }));
const sent = vi.hoisted(() => ({ calls: [] as unknown[], fail: false }));
vi.mock('../../../tx/builders/sendAccountTxs', () => ({
  sendUpdateLeverage: vi.fn(async (p: unknown) => {
    sent.calls.push(p);
    if (sent.fail) throw new Error('refused');
    return { hash: 'h', status: 3 };
  }),
}));

const LIQUIDATION_TEXT =
  'This market is an experimental market that does not use an insurance fund. Partial liquidations happen through the order book, and full liquidations trigger auto-deleverage (ADL). More details in <LiquidationModeLink>docs</LiquidationModeLink>.';

beforeAll(async () => {
  await i18next.use(initReactI18next).init({
    lng: 'en',
    ns: ['translations', 'tokens'],
    defaultNS: 'translations',
    resources: { en: { translations: { market_liquidation_mode_description: LIQUIDATION_TEXT } } },
    react: { useSuspense: false },
  });
});

const initial = useAppStore.getState();
afterEach(() => {
  cleanup();
  sent.calls.length = 0;
  sent.fail = false;
  useAppStore.setState(initial, true);
});

/** Market 0 in liquidation mode (so it has an announcement), optionally isolated-only, with a cross or isolated position record. */
function setup({ isolatedOnly, exists, mode }: { isolatedOnly: boolean; exists: boolean; mode: MarginMode }) {
  const metas = initial.perpsOrderBookMetas as Record<string, Record<string, unknown>>;
  const config = { ...(metas['0'].market_config as object), liquidation_mode: 1, market_margin_mode: isolatedOnly ? 1 : 0 };
  const accounts = (initial as unknown as { accounts: Record<string, Record<string, unknown>> }).accounts ?? {};
  useAppStore.setState({
    currentMarketId: 0,
    accountIndex: 5,
    accountExistence: exists ? 'Exists' : 'ShouldDeposit',
    perpsOrderBookMetas: { ...metas, 0: { ...metas['0'], market_config: config } },
    accounts: { ...accounts, 5: { ...(accounts[5] ?? {}), positions: { 0: { market_id: 0, margin_mode: mode, position: 0, sign: 1 } } } },
  } as unknown as Partial<AppState>);
}
const dismissed = () => useAppStore.getState().preferences.dismissedMarketAnnouncements['0'];

describe('the announcement button', () => {
  test.each([
    ['isolated-only market, cross form, existing account', { isolatedOnly: true, exists: true, mode: MarginMode.CROSS }, 'enable_trading'],
    ['no account yet', { isolatedOnly: true, exists: false, mode: MarginMode.CROSS }, 'got_it'],
    ['already isolated', { isolatedOnly: true, exists: true, mode: MarginMode.ISOLATED }, 'got_it'],
    ['cross allowed', { isolatedOnly: false, exists: true, mode: MarginMode.CROSS }, 'got_it'],
  ])('%s offers %s', (_name, opts, text) => {
    setup(opts);
    render(<MarketAnnouncementModal />);
    const buttons = screen.getAllByRole('button').map((b) => b.textContent);
    expect(buttons).toContain(text);
    expect(buttons).not.toContain(text === 'got_it' ? 'enable_trading' : 'got_it');
  });

  test('Enable Trading switches the market to isolated margin, then dismisses', async () => {
    setup({ isolatedOnly: true, exists: true, mode: MarginMode.CROSS });
    render(<MarketAnnouncementModal />);
    act(() => {
      fireEvent.click(screen.getByText('enable_trading'));
    });
    await waitFor(() => expect(dismissed()).toBe(true));
    expect(sent.calls).toEqual([expect.objectContaining({ accountIndex: 5, marketId: 0, marginMode: MarginMode.ISOLATED })]);
    expect(screen.queryByTestId('market-announcement')).toBeNull();
  });

  test('a refused switch leaves the dialog open', async () => {
    sent.fail = true;
    setup({ isolatedOnly: true, exists: true, mode: MarginMode.CROSS });
    render(<MarketAnnouncementModal />);
    act(() => {
      fireEvent.click(screen.getByText('enable_trading'));
    });
    await waitFor(() => expect(sent.calls).toHaveLength(1));
    await waitFor(() => expect(screen.getByTestId('market-announcement-enable-trading')).not.toHaveAttribute('aria-busy'));
    expect(dismissed()).toBeUndefined();
    expect(screen.getByTestId('market-announcement')).toBeInTheDocument();
  });
});

test('the liquidation-mode text links its docs tag to the documentation page, tags not shown', () => {
  setup({ isolatedOnly: false, exists: true, mode: MarginMode.CROSS });
  render(<MarketAnnouncementModal />);
  const link = screen.getByRole('link', { name: 'docs' });
  expect(link).toHaveAttribute('href', 'https://docs.example/perpetual-futures/real-world-assets-rwa');
  expect(link).toHaveAttribute('target', '_blank');
  expect(screen.getByTestId('market-announcement').textContent).not.toContain('LiquidationModeLink');
});
