// @vitest-environment jsdom
// The position's details: the SL/TP slippage row shows its maximum and opens its dialog.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { TooltipProvider } from '../../../../app/ui/Tooltip';
import { useAppStore } from '../../../../core/store/appStore';
import type { Position } from '../../../../trading/accountMath';
import { resetStore, setForm } from '../../placement/formFixture';
import { PositionDetails } from './PositionDetails';

afterEach(() => {
  cleanup();
  resetStore();
});

it('the SL/TP slippage row reads "Max: " and the percentage and opens the SL/TP slippage dialog', () => {
  setForm({ showAdjustSLTPSlippage: false, showAdjustSlippage: false }, { maxSLTPSlippage: 2.5 });
  const position = { market_id: 0, position: 1, sign: 1, avg_entry_price: 1900 } as unknown as Position;
  render(
    <TooltipProvider>
      <PositionDetails position={position} />
    </TooltipProvider>,
  );
  const row = screen.getByTestId('position-sltp-slippage');
  expect(row.textContent).toBe('Max: 2.5%');
  fireEvent.click(row);
  expect([useAppStore.getState().showAdjustSLTPSlippage, useAppStore.getState().showAdjustSlippage]).toEqual([true, false]);
});
