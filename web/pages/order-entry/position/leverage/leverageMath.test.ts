import { describe, expect, it } from 'vitest';
import { sliderPressTargets } from '../../inputs/slider/sliderTargets';
import {
  acceptLeverageText,
  canConfirmLeverage,
  currentPositionLeverage,
  fractionFromLeverage,
  largestLeverage,
  leverageFromSlider,
  markerPlacement,
} from './leverageMath';

describe('leverage dialog figures', () => {
  it('min fraction 500 allows 20x; typing 25 gives 20; two decimals are refused', () => {
    const largest = largestLeverage(500);
    expect(largest).toBe(20);
    expect(acceptLeverageText('25', largest)).toBe('20');
    expect(acceptLeverageText('4.5', largest)).toBe('4.5');
    expect(acceptLeverageText('4.55', largest)).toBeNull();
    expect(acceptLeverageText('', largest)).toBe('');
  });
  it.each([
    [3, 3333],
    [20, 500],
    [1, 10000],
    [7.5, 1333],
  ])('%sx sends fraction %s', (x, f) => expect(fractionFromLeverage(x)).toBe(f));
  it('confirm is refused for 0, empty, and below the position leverage', () => {
    expect([canConfirmLeverage('4', 4.2), canConfirmLeverage('5', 4.2), canConfirmLeverage('0', 0), canConfirmLeverage('', 0)]).toEqual([
      false,
      true,
      false,
      false,
    ]);
  });
  it('slider 0 sets 1', () => expect(leverageFromSlider(0)).toBe('1'));
  it('position leverage: cross on account value, isolated on its margin plus PnL, none without position', () => {
    const p = { position: 2, sign: 1, avg_entry_price: 100, allocated_margin: 50, margin_mode: 1 };
    expect(currentPositionLeverage(p, 110, 1000, false)).toBeCloseTo(0.22);
    expect(currentPositionLeverage(p, 110, 1000, true)).toBeCloseTo(220 / 70);
    expect(currentPositionLeverage({ ...p, allocated_margin: 0, avg_entry_price: 200 }, 110, 1000, true)).toBe(Infinity);
    expect(currentPositionLeverage(undefined, 110, 1000, false)).toBe(0);
  });
  it('marker label leans inward near the ends', () => {
    expect(markerPlacement(1, 20)).toEqual({ percent: 5, nudge: 'right' });
    expect(markerPlacement(19, 20).nudge).toBe('left');
  });
  it('slider press targets over 0..50 snap to 13, 25, 38', () => expect(sliderPressTargets(0, 50, 1)).toEqual([13, 25, 38]));
});
