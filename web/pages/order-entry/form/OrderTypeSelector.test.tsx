// @vitest-environment jsdom
// The quote-request tab in the kind selector: selecting it, leaving it for a kind, and its VIP variant.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { OrderTypeSelector } from './OrderTypeSelector';

const rfq = vi.hoisted(() => ({ canShowRFQTab: true, shouldShowRFQ: false, mainAccountKnown: true, setIsRFQTabSelected: vi.fn() }));
const vip = vi.hoisted(() => ({ eligible: false }));
vi.mock('../../../stream/pools/vipEligibility', () => ({ useIsVipEligible: () => vip.eligible }));
vi.mock('../rfq/rfqAvailability', () => ({ useRfqAvailability: () => ({ ...rfq, isRFQTabSelected: rfq.shouldShowRFQ }) }));
vi.mock('../../../app/analytics', () => ({ analytics: { track: vi.fn() }, EVENTS: { RFQ_TAB_SELECTED: 'RFQ Tab Selected' } }));

afterEach(() => {
  cleanup();
  resetStore();
  rfq.setIsRFQTabSelected.mockReset();
  rfq.canShowRFQTab = true;
  vip.eligible = false;
});

it('selecting the tab re-pins a percentage size to base', () => {
  rfq.shouldShowRFQ = false;
  setForm({}, { pinnedInput: 'percentage' });
  render(<OrderTypeSelector />);
  fireEvent.click(screen.getByTestId('rfq-tab'));
  expect(rfq.setIsRFQTabSelected).toHaveBeenCalledWith(true);
  expect(useAppStore.getState().preferences.pinnedInput).toBe('base');
});

it('a kind chosen while the tab is selected leaves it with an empty size on the long side', () => {
  rfq.shouldShowRFQ = true;
  setForm({ sizeInputValue: '0.5' }, { orderDirection: OrderDirection.Short, orderType: 'market' });
  render(<OrderTypeSelector />);
  expect(screen.getByTestId('order-kind-market').getAttribute('aria-selected')).toBe('false');
  fireEvent.click(screen.getByTestId('order-kind-limit'));
  const s = useAppStore.getState();
  expect(rfq.setIsRFQTabSelected).toHaveBeenCalledWith(false);
  expect([s.sizeInputValue, s.preferences.pinnedInput, s.preferences.orderDirection, s.preferences.orderType]).toEqual([
    '',
    'base',
    OrderDirection.Long,
    'limit',
  ]);
});

/** A perpetual market whose quote requests are switched on or off, and an existing account. */
function rfqMarket(enabled: boolean) {
  setForm({ accountExistence: 'Exists' });
  useAppStore.setState((s) => {
    const m = s.perpsOrderBookMetas['0'];
    return { perpsOrderBookMetas: { ...s.perpsOrderBookMetas, 0: { ...m, market_config: { ...m.market_config, rfq_enabled: enabled } } } };
  });
}

it.each([
  // canShow, vip, market enabled, tabs shown
  [false, true, true, 1],
  [false, false, true, 0],
  [false, true, false, 0],
  [true, true, true, 1],
] as const)('the tab with canShow %s, VIP %s, market %s: %i tab(s)', (canShow, eligible, enabled, tabs) => {
  rfq.canShowRFQTab = canShow;
  vip.eligible = eligible;
  rfqMarket(enabled);
  render(<OrderTypeSelector />);
  expect(screen.queryAllByTestId('rfq-tab')).toHaveLength(tabs);
});

it('the VIP variant opens the team dialog instead of selecting the tab', () => {
  rfq.canShowRFQTab = false;
  vip.eligible = true;
  rfqMarket(true);
  render(<OrderTypeSelector />);
  fireEvent.click(screen.getByTestId('rfq-tab'));
  expect(screen.getByTestId('vip-team-access-modal').textContent).toContain('vip_request_rfq');
  expect(rfq.setIsRFQTabSelected).not.toHaveBeenCalled();
});
