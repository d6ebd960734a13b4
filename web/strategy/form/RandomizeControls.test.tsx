// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { TooltipProvider } from '../../app/ui/Tooltip';
import { applyUrlFlags } from '../../app/monitors/useUrlFlags';
import { useAppStore, type AppState } from '../../core/store/appStore';
import { useStrategiesStore } from '../host/strategiesStore';
import { RandomizeSwitch, SliceFrequencyInput } from './RandomizeControls';

const initial = useAppStore.getState();
// The tooltip's popover measures itself; jsdom has no layout.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

function setup(tier: string, strategies: string) {
  localStorage.clear();
  applyUrlFlags(`?strategies=${strategies}`, localStorage);
  useAppStore.setState(
    {
      ...initial,
      userTier: tier,
      accountExistence: 'Exists',
      currentMarketId: 0,
      preferences: { ...initial.preferences, orderType: 'twap' },
    } as unknown as AppState,
    true,
  );
  render(
    <TooltipProvider>
      <RandomizeSwitch />
      <SliceFrequencyInput />
    </TooltipProvider>,
  );
}

beforeEach(() => useStrategiesStore.setState({ randomizeTwap: false, randomizeFrequencySec: 30, launchError: null }));
afterEach(() => useAppStore.setState(initial, true));

describe('randomize controls', () => {
  it('a premium account switches randomize on and gets the frequency, capped at 3600', () => {
    setup('premium', 'true');
    fireEvent.click(screen.getByTestId('randomize-switch'));
    expect(useStrategiesStore.getState().randomizeTwap).toBe(true);
    fireEvent.change(screen.getByTestId('slice-frequency'), { target: { value: '5000' } });
    expect(useStrategiesStore.getState().randomizeFrequencySec).toBe(3600);
    fireEvent.change(screen.getByTestId('slice-frequency'), { target: { value: '' } });
    expect(screen.getByTestId<HTMLInputElement>('slice-frequency').value).toBe('0');
  });

  it('a standard account sees an inert box that a click does not tick', () => {
    setup('standard', 'true');
    const box = screen.getByTestId('randomize-switch');
    fireEvent.click(box);
    expect(useStrategiesStore.getState().randomizeTwap).toBe(false);
    expect(box.getAttribute('aria-disabled')).toBe('true');
    expect(screen.queryByTestId('slice-frequency')).toBeNull();
  });

  it('?strategies=false hides the switch and turns randomize off', () => {
    useStrategiesStore.setState({ randomizeTwap: true });
    setup('premium', 'false');
    expect(screen.queryByTestId('randomize-switch')).toBeNull();
    expect(useStrategiesStore.getState().randomizeTwap).toBe(false);
  });
});
