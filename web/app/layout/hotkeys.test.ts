import { analytics } from '../analytics';
import { useAppStore } from '../../core/store';
import { handleHotkey } from './hotkeys';

const key = (k: string, mods: { ctrlKey?: boolean; metaKey?: boolean } = {}) => {
  const preventDefault = vi.fn();
  handleHotkey({ key: k, ctrlKey: false, metaKey: false, ...mods, preventDefault });
  return preventDefault;
};

test('Ctrl/Cmd+K opens the market selector and Escape closes only an open one', () => {
  const track = vi.spyOn(analytics, 'track');
  useAppStore.setState({ showMarketSelector: false });
  key('Escape');
  expect(track).not.toHaveBeenCalled();
  expect(key('k', { metaKey: true })).toHaveBeenCalled();
  expect(useAppStore.getState().showMarketSelector).toBe(true);
  key('k');
  key('Esc');
  expect(useAppStore.getState().showMarketSelector).toBe(false);
  expect(track.mock.calls.map((c) => c[0])).toEqual(['Hotkeys Opened', 'Market Selector Opened', 'Market Selector Closed']);
  expect(track.mock.calls[1][1]).toMatchObject({ source: 'hotkeys' });
});

test('opening an open selector keeps it open and still records both events, the first without properties', () => {
  const track = vi.spyOn(analytics, 'track');
  useAppStore.setState({ showMarketSelector: true });
  key('k', { ctrlKey: true });
  expect(useAppStore.getState().showMarketSelector).toBe(true);
  expect(track.mock.calls).toEqual([['Hotkeys Opened'], ['Market Selector Opened', { market: undefined, source: 'hotkeys' }]]);
});
