// @vitest-environment jsdom
// The quote-request tab in the kind selector: selecting it and leaving it for a kind.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { OrderTypeSelector } from './OrderTypeSelector';

const rfq = vi.hoisted(() => ({ canShowRFQTab: true, shouldShowRFQ: false, setIsRFQTabSelected: vi.fn() }));
vi.mock('../../rfq/rfqAvailability', () => ({ useRfqAvailability: () => ({ ...rfq, isRFQTabSelected: rfq.shouldShowRFQ }) }));
vi.mock('../../../app/analytics', () => ({ analytics: { track: vi.fn() }, EVENTS: { RFQ_TAB_SELECTED: 'RFQ Tab Selected' } }));

afterEach(() => {
  cleanup();
  resetStore();
  rfq.setIsRFQTabSelected.mockReset();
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
  expect([s.sizeInputValue, s.preferences.pinnedInput, s.preferences.orderDirection, s.preferences.orderType]).toEqual(['', 'base', OrderDirection.Long, 'limit']);
});
