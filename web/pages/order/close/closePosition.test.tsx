// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { useAppStore } from '../../../core/store/appStore';
import { ACCOUNT, resetStore, setForm } from '../placement/formFixture';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { OrderSizeSection } from './ClosePositionForm';

const Section = () => (
  <TooltipProvider>
    <OrderSizeSection />
  </TooltipProvider>
);

afterEach(() => {
  cleanup();
  resetStore();
});

const withPosition = (size: string) => ({
  displayedForm: { type: 'closePosition' as const },
  accounts: {
    [ACCOUNT]: {
      ...useAppStore.getState().accounts[ACCOUNT],
      positions: { 0: { market_id: 0, position: size, sign: 1, avg_entry_price: '1900', allocated_margin: '0', margin_mode: 0 } },
    },
  },
});

it('pins the size to the position, follows it, and goes back to the place form when it is gone', () => {
  setForm({ sizeInputValue: '' });
  useAppStore.setState(withPosition('0.37') as never);
  const view = render(<Section />);
  expect(useAppStore.getState().sizeInputValue).toBe('0.3700');
  act(() => useAppStore.setState(withPosition('0.2') as never));
  expect(useAppStore.getState().sizeInputValue).toBe('0.2000');
  act(() => useAppStore.setState(withPosition('0') as never));
  expect(useAppStore.getState().displayedForm.type).toBe('placeOrder');
  view.unmount();
  expect(useAppStore.getState().sizeInputValue).toBe('');
});

it('unticking the limit box sets the mid price and the kind back to market', () => {
  setForm({ limitPrice: '1500' }, { closePositionOrderType: 'limit' });
  useAppStore.setState(withPosition('0.37') as never);
  render(<Section />);
  fireEvent.click(screen.getByTestId('close-limit'));
  const s = useAppStore.getState();
  expect([s.preferences.closePositionOrderType, s.limitPrice]).toEqual(['market', '1999.50']);
});
