import { nextDriftCount, DRIFT_READINGS_TO_WARN } from './driftCounter';
import { createVersionWatch } from './versionPoll';
import { formatCountdown, nextReadingIn, secondsUntil } from './useMaintenanceTimer';
import { applyUrlFlags } from './useUrlFlags';
import { useAppStore } from '../../core/store';

describe('clock drift counter', () => {
  test('61, 62, 10, 61, 62, 63 s warn only after the last; a 0 neither counts nor resets', () => {
    const warnings: boolean[] = [];
    let count = 0;
    for (const seconds of [61, 62, 10, 61, 0, 62, 63]) {
      count = nextDriftCount(count, seconds * 1000);
      warnings.push(count >= DRIFT_READINGS_TO_WARN);
    }
    expect(warnings).toEqual([false, false, false, false, false, false, true]);
  });

  test('drift counts in either direction, but 60 s exactly does not', () => {
    expect(nextDriftCount(2, -61_000)).toBe(3);
    expect(nextDriftCount(2, 60_000)).toBe(0);
  });
});

describe('version watch', () => {
  const v = (commitHash: string) => ({ commitHash, buildDate: '2026-01-01' });
  test('the notice comes once per change of the served version, never for the baseline', () => {
    const watch = createVersionWatch();
    expect([v('a'), v('a'), v('b'), v('b'), v('a'), v('c')].map((r) => watch(r))).toEqual([false, false, true, false, false, true]);
  });
});

describe('maintenance countdown', () => {
  const target = Date.parse('2026-05-30T13:00:00Z');
  test.each([
    [600_000, 600],
    [545_500, 545],
    [0, 0],
    [-1, null],
    [600_999, 600],
    [601_000, null],
  ])('%i ms ahead -> %s', (ahead, seconds) => {
    expect(secondsUntil(target, target - ahead)).toBe(seconds);
  });

  test('minutes and two-digit seconds', () => {
    expect(formatCountdown(545)).toBe('9:05');
    expect(formatCountdown(600)).toBe('10:00');
    expect(formatCountdown(0)).toBe('0:00');
  });

  test('an unreadable time shows nothing', () => {
    expect(secondsUntil(Date.parse('soon'), 0)).toBeNull();
    expect(nextReadingIn(Date.parse('soon'), 0)).toBeNull();
  });

  test.each([
    ['inside the window: every second', 600_000, 1000],
    ['at the last second', 0, 1000],
    ['past: no more readings', -1, null],
    ['just before the window: the moment it opens', 601_000, 1],
    ['an hour ahead: when the window opens', 3_600_000, 3_600_000 - 601_000 + 1],
    ['months ahead: the longest timer, then again', 200 * 86_400_000, 2 ** 31 - 1],
  ])('next reading %s', (_, ahead, wait) => {
    const now = target - ahead;
    expect(nextReadingIn(target, now)).toBe(wait);
    // Waking then always finds the countdown showing (or still ahead, for the capped wait).
    if (wait !== null && wait > 1000 && wait < 2 ** 31 - 1) expect(secondsUntil(target, now + wait)).toBe(600);
  });
});

describe('page flags of the address', () => {
  const storage = () => {
    const m = new Map<string, string>();
    return {
      getItem: (k: string) => m.get(k) ?? null,
      setItem: (k: string, v: string) => void m.set(k, v),
      removeItem: (k: string) => void m.delete(k),
      map: m,
    } as unknown as Storage & { map: Map<string, string> };
  };

  test('an empty bypass parameter stores the bypass; later pages without it keep it', () => {
    const s = storage();
    applyUrlFlags('?ignore_scheduled_maintenance', s);
    applyUrlFlags('', s);
    expect(s.getItem('ignore_scheduled_maintenance')).toBe('true');
  });

  test.each([
    ['?strategies=true', null, 'true'],
    ['?strategies=false', 'true', null],
    ['?strategies=maybe', 'true', 'true'],
  ])('%s', (search, before, after) => {
    const s = storage();
    if (before) s.setItem('strategies_enabled', before);
    applyUrlFlags(search, s);
    expect(s.getItem('strategies_enabled')).toBe(after);
  });

  test('enabled market and asset lists become the store sets', () => {
    applyUrlFlags('?enableMarkets=1,2,x&enabledAssets=7', storage());
    expect([...useAppStore.getState().urlEnabledMarketIds]).toEqual([1, 2]);
    expect([...useAppStore.getState().urlEnabledAssetIds]).toEqual([7]);
  });
});
