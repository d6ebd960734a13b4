// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { useAppStore } from '../../../core/store';
import { InactiveOrderNotifier, setBackgroundFillToast } from './InactiveOrderNotifier';

const played = vi.fn();
vi.mock('../../../app/sounds/playSound', () => ({ playFillSound: (v: string) => played(v), playSound: () => {} }));

const now = () => Math.floor(Date.now() / 1000);
const setInactive = (orders: unknown[]) =>
  act(() =>
    useAppStore.setState((s) => ({ accounts: { ...s.accounts, 7: { ...(s.accounts[7] ?? {}), inactiveOrders: { 0: orders } } } }) as never),
  );

test.each([
  [{ backgroundFillNotification: true, orderFilledSound: true }, 1, ['chime']],
  [{ backgroundFillNotification: false, orderFilledSound: true }, 0, ['chime']],
  [{ backgroundFillNotification: true, orderFilledSound: false }, 1, []],
])('a fill after the mount with %o: %i toast(s), sounds %o', (prefs, toasts, sounds) => {
  played.mockClear();
  // One clock reading: a second ticking over between two snapshots would make the same fill look new.
  const later = now() + 5;
  const shown = vi.fn();
  setBackgroundFillToast(shown);
  useAppStore.setState((s) => ({
    accountIndex: 7,
    accounts: {},
    preferences: { ...s.preferences, ...prefs, orderFillSoundVariant: 'chime' },
  }));
  setInactive([{ order_id: 'old', status: 'filled', updated_at: now() - 60 }]);
  const view = render(<InactiveOrderNotifier />);
  setInactive([
    { order_id: 'old', status: 'filled', updated_at: now() - 60 },
    { order_id: 'new', status: 'filled', updated_at: later },
  ]);
  expect(shown).toHaveBeenCalledTimes(toasts);
  expect(played.mock.calls.map((c) => c[0])).toEqual(sounds);
  // The same orders again (a re-sent snapshot) announce nothing more.
  setInactive([{ order_id: 'new', status: 'filled', updated_at: later }]);
  expect(shown).toHaveBeenCalledTimes(toasts);
  view.unmount();
  setBackgroundFillToast(null);
});
