// @vitest-environment jsdom
// The size slider of the place and close forms: press targets, side colours, the throttled store write.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store/appStore';
import { resetStore, setForm } from '../placement/formFixture';
import { setSliderPercent } from './formActions';
import { PercentageSlider, PlaceOrderSlider, SLIDER_WRITE_INTERVAL_MS } from './PlaceOrderSlider';

afterEach(() => {
  cleanup();
  resetStore();
  vi.useRealTimers();
});

/** A press that does not move: what the slider counts as a click on a target. */
function press(el: HTMLElement) {
  fireEvent.pointerDown(el, { pointerId: 1, clientX: 10, clientY: 10, button: 0, pointerType: 'mouse' });
  fireEvent.pointerUp(el, { pointerId: 1, clientX: 10, clientY: 10, button: 0, pointerType: 'mouse' });
}
const store = () => [useAppStore.getState().preferences.pinnedInput, useAppStore.getState().sizeInputValue];

it.each([
  [0, '25'],
  [1, '50'],
  [2, '75'],
])('the place form: target %i stores %s percent', (target, percent) => {
  setForm({ sizeInputValue: '' });
  render(<PlaceOrderSlider />);
  press(screen.getByTestId(`size-slider-target-${target}`));
  expect(store()).toEqual(['percentage', percent]);
});

it.each([
  [OrderDirection.Long, 'qi-slider-green'],
  [OrderDirection.Short, 'qi-slider-red'],
])('the place form colours the slider by side (%s)', (side, cls) => {
  setForm({}, { orderDirection: side });
  render(<PlaceOrderSlider />);
  expect(screen.getByTestId('size-slider').className).toContain(cls);
});

it('a drag shows every value but writes the store at most once per interval', () => {
  vi.useFakeTimers();
  setForm({ sizeInputValue: '' });
  render(<PlaceOrderSlider />);
  const range = screen.getByRole('slider', { name: 'percentage' });
  for (const v of ['10', '20', '30']) fireEvent.change(range, { target: { value: v } });
  expect(screen.getByTestId<HTMLInputElement>('size-percentage').value).toBe('30');
  expect(store()).toEqual(['percentage', '10']);
  act(() => {
    vi.advanceTimersByTime(SLIDER_WRITE_INTERVAL_MS);
  });
  expect(store()).toEqual(['percentage', '30']);
});

it('the close form: a press stores the target at once, on a neutral slider', () => {
  setForm({ sizeInputValue: '' });
  render(<PercentageSlider value="0" onChange={setSliderPercent} />);
  expect(screen.getByTestId('size-slider').className).toContain('qi-slider-neutral');
  press(screen.getByTestId('size-slider-target-1'));
  expect(store()).toEqual(['percentage', '50']);
});

it('a locked slider offers no targets and refuses moves', () => {
  setForm({ isInputLocked: true });
  render(<PlaceOrderSlider />);
  expect(screen.queryByTestId('size-slider-target-1')).toBeNull();
  expect(screen.getByRole<HTMLInputElement>('slider', { name: 'percentage' }).disabled).toBe(true);
});

it('tabbing into and out of the percentage box keeps an amount typed in base', () => {
  setForm({ sizeInputValue: '0.05' }, { pinnedInput: 'base' });
  render(<PlaceOrderSlider />);
  const box = screen.getByTestId('size-percentage');
  fireEvent.focus(box);
  fireEvent.blur(box);
  expect(store()).toEqual(['base', '0.05']);
});
