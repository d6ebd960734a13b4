// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { createMemoryRouter, Outlet, RouterProvider, useLocation, useParams } from 'react-router';
import { buildRoutes } from './routeTable';
import { PAGES } from './pages';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
// The page frame has its own tests; here only the page inside it matters.
vi.mock('../frame/PageLayout', () => ({ PageLayout: ({ children }: { children?: unknown }) => children }));

function probe(name: string) {
  return function Probe() {
    const params = useParams();
    const { pathname, search } = useLocation();
    return <div data-testid="page">{JSON.stringify({ name, params, at: pathname + search })}</div>;
  };
}
const probes = Object.fromEntries(Object.keys(PAGES).map((n) => [n, probe(n)])) as unknown as typeof PAGES;

function open(...entries: string[]) {
  const router = createMemoryRouter(
    buildRoutes(
      <div data-testid="root-layout">
        <Outlet />
      </div>,
      probes,
    ),
    { initialEntries: entries },
  );
  render(<RouterProvider router={router} />);
  return router;
}
const shown = () => JSON.parse(screen.getByTestId('page').textContent);

describe('route table', () => {
  test.each([
    ['/trade/ETH', 'trade', { symbol: 'ETH' }],
    ['/trade/QRN_USDC', 'trade', { symbol: 'QRN_USDC' }],
    ['/portfolio', 'portfolio', {}],
    ['/sub-accounts', 'subAccounts', {}],
    ['/public-pools', 'publicPools', {}],
    ['/public-pools/281474976710654', 'publicPool', { public_pool_index: '281474976710654' }],
    ['/staking', 'staking', {}],
    ['/stats', 'stats', {}],
    ['/changelog', 'changelog', {}],
    ['/competitions', 'competitions', {}],
    ['/competitions/7', 'competition', { id: '7' }],
    ['/explorer', 'explorer', {}],
    ['/explorer/batches/12', 'explorerBatch', { batch_number: '12' }],
    ['/explorer/blocks/99', 'explorerBlock', { block_number: '99' }],
    ['/explorer/blocks/99/ETH', 'explorerBlockMarket', { block_number: '99', symbol: 'ETH' }],
    ['/explorer/accounts/0xabc', 'explorerAccount', { account_key: '0xabc' }],
    ['/explorer/logs/deadbeef', 'explorerLog', { log_hash: 'deadbeef' }],
    ['/markets', 'markets', {}],
    ['/funding-market-risk-parameters', 'fundingRiskParameters', {}],
    ['/quant', 'quant', {}],
    ['/referrals', 'referrals', {}],
    ['/apikeys', 'apiKeys', {}],
    ['/read-only-tokens', 'readOnlyTokens', {}],
    ['/ethereum-gateway', 'ethereumGateway', {}],
    ['/announcements', 'announcements', {}],
    ['/mobile-app-wallet-connect', 'mobileAppWalletConnect', {}],
  ])('%s renders %s inside the root layout', (path, name, params) => {
    open(path);
    expect(screen.getByTestId('root-layout')).toContainElement(screen.getByTestId('page'));
    expect(shown()).toMatchObject({ name, params });
  });

  test.each([
    ['/', '/trade/unknown'],
    ['/?referral=ABCD', '/trade/unknown?referral=ABCD'],
    ['/trade', '/trade/unknown'],
    ['/trade?x=1&locale=ko', '/trade/unknown?x=1&locale=ko'],
  ])('%s redirects to %s keeping the query', (from, to) => {
    const router = open(from);
    expect(shown()).toMatchObject({ name: 'trade', params: { symbol: 'unknown' }, at: to });
    expect(router.state.historyAction).toBe('REPLACE');
  });

  test('the redirects leave no history entry behind', async () => {
    const router = open('/portfolio');
    await act(() => router.navigate('/trade?x=1'));
    expect(shown().at).toBe('/trade/unknown?x=1');
    await act(() => router.navigate(-1));
    expect(shown()).toMatchObject({ name: 'portfolio', at: '/portfolio' });
  });

  test.each(['/nope', '/trade/ETH/extra', '/points', '/explorer/blocks'])('%s falls to the not-found page inside the frame', (path) => {
    open(path);
    expect(screen.getByTestId('root-layout')).toContainElement(screen.getByTestId('not-found-page'));
  });
});
