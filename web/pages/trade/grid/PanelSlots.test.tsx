// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { ResponsiveOverride } from '../../../app/ui/responsive';
import { markFirstScreenDrawn } from '../../../app/startup/firstScreen';

vi.mock('../../portfolio', () => ({ UserTablesPanel: () => <div data-testid="user-tables-panel" /> }));
vi.mock('../../order-entry', () => ({}));
vi.mock('../../../app/session/DepositCallToAction', () => ({}));
vi.mock('../../../app/session/AccountTradingModeButton', () => ({}));
vi.mock('../../../app/markets/useNavigateToMarket', () => ({ useNavigateToMarket: () => () => {} }));

window.history.replaceState(null, '', '/trade/ETH');
const { UserTablesSlot } = await import('./PanelSlots');

const on = (isMobile: boolean, node: React.ReactNode) => (
  <ResponsiveOverride value={{ isMobile, isTablet: isMobile }}>{node}</ResponsiveOverride>
);

test('on a phone, whose first tab is the chart, the tables load at once', async () => {
  render(on(true, <UserTablesSlot height={432} />));
  expect(await screen.findByTestId('user-tables-panel')).toBeInTheDocument();
});

test('on a wide screen the account tables wait for the book, holding their place meanwhile', async () => {
  render(on(false, <UserTablesSlot />));
  await act(() => new Promise((r) => setTimeout(r, 50)));
  expect(screen.queryByTestId('user-tables-panel')).toBeNull();
  expect(screen.getByRole('region', { busy: true })).toBeInTheDocument();
  act(() => markFirstScreenDrawn());
  expect(await screen.findByTestId('user-tables-panel')).toBeInTheDocument();
  expect(screen.queryByRole('region', { busy: true })).toBeNull();
});
