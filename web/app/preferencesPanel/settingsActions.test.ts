// @vitest-environment jsdom
import { useAppStore } from '../../core/store';
import { cloneTradeLayouts, useLayoutStore } from '../../core/preferences/layout';
import { nextLocaleSearch } from '../frame/useLanguageChoice';
import { analytics } from '../analytics';
import { flipDepositMethod, flipToggle, resetLayout } from './settingsActions';

const tracked = vi.spyOn(analytics, 'track').mockImplementation(() => {});
beforeEach(() => tracked.mockClear());

describe('settings actions', () => {
  test('Lock Slider, switched either way, always leaves the order form unlocked', () => {
    for (let i = 0; i < 2; i++) {
      useAppStore.setState({ isInputLocked: true });
      flipToggle('lockInput');
      expect(useAppStore.getState().isInputLocked).toBe(false);
    }
    expect(tracked.mock.calls.map((c) => c[1])).toEqual([
      { setting: 'lockInput', value: true },
      { setting: 'lockInput', value: false },
    ]);
  });

  test('the deposit toggle switches between the two integrations and reports each', () => {
    const method = () => useLayoutStore.getState().layoutPreferences.depositMethod;
    const start = method();
    flipDepositMethod();
    flipDepositMethod();
    expect(method()).toBe(start);
    expect(
      tracked.mock.calls
        .map((c) => c[1])
        .map((p) => (p as { value: string }).value)
        .sort(),
    ).toEqual(['funkit', 'quorlin']);
  });

  test('resetting restores the preset layouts and info bars', () => {
    const { setLayoutPreference } = useLayoutStore.getState();
    setLayoutPreference('desktopTradeViewLayoutsV2', {});
    setLayoutPreference('sortedPerpsInfoItems', ['x']);
    resetLayout();
    const l = useLayoutStore.getState().layoutPreferences;
    expect(l.desktopTradeViewLayoutsV2).toEqual(cloneTradeLayouts());
    expect(l.sortedPerpsInfoItems).not.toEqual(['x']);
    expect(tracked).toHaveBeenCalledWith('Settings Changed', { setting: 'resetLayout', value: 'confirmed' });
  });
});

describe('locale in the address', () => {
  test.each([
    ['?locale=ko&x=1', 'en', '?x=1'],
    ['?locale=ko', 'en', ''],
    ['?x=1', 'en', null],
    ['?x=1', 'ko', '?x=1&locale=ko'],
    ['?locale=ko', 'ko', null],
    ['?locale=ja', 'es', '?locale=es'],
  ])('%s with %s -> %s', (search, language, next) => {
    expect(nextLocaleSearch(search, language)).toBe(next);
  });
});
