// @vitest-environment jsdom
// The figures under the form follow the stream, but only where the stream changes what they show.
import { act, cleanup, render, screen } from '@testing-library/react';
import { Profiler } from 'react';
import { afterEach, expect, it } from 'vitest';
import { usePositionMarginRow } from '../../../core/format/orderSummaryRows';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { MarginMode } from '../../../trading/orderModel/accountEnums';
import { ACCOUNT, resetStore, setForm } from '../placement/formFixture';

afterEach(() => {
  cleanup();
  resetStore();
});

function MarginRow() {
  const row = usePositionMarginRow();
  return <span data-testid="margin">{`${row.value} ${row.updatedValue}`}</span>;
}

const markAt = (mark: number) => act(() => useAppStore.setState({ perpsMarketsStats: { 0: { mark_price: mark, index_price: 2000 } } }));

it('position margin: a moved mark redraws it only when a cross position makes it move', () => {
  let renders = 0;
  // an empty form: no order, so no resulting position either
  setForm({ sizeInputValue: '' });
  render(
    <Profiler id="margin" onRender={() => renders++}>
      <MarginRow />
    </Profiler>,
  );
  renders = 0;
  markAt(2100);
  expect(renders).toBe(0);
  expect(screen.getByTestId('margin').textContent).toBe('- -');

  const position = {
    position: 2,
    sign: 1,
    margin_mode: MarginMode.CROSS,
    allocated_margin: 0,
    initial_margin_fraction: 500,
    avg_entry_price: 2000,
  };
  act(() =>
    useAppStore.setState((s) => ({
      accounts: { [ACCOUNT]: { ...s.accounts[ACCOUNT], positions: { 0: position } } } as unknown as AppState['accounts'],
    })),
  );
  const before = screen.getByTestId('margin').textContent;
  markAt(2500);
  expect(screen.getByTestId('margin').textContent).not.toBe(before);
  expect(screen.getByTestId('margin').textContent).toBe('$250.00 $250.00');
});
