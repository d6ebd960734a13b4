import { describe, expect, test } from 'vitest';
import { isRollingInfo } from './rollDisplay';

describe('rolling info from the exchange', () => {
  test.each([
    ['a full answer', { symbol: 'WTI', current: { symbol: 'WTIF6', weight: 1 }, roll_times_ms: [1, 2] }, true],
    ['no roll times yet', { symbol: 'WTI', current: { symbol: 'WTIF6', weight: 1 }, roll_times_ms: [] }, true],
    ['no current leg', { symbol: 'WTI', current: null, roll_times_ms: [1] }, false],
    ['roll times not a list', { symbol: 'WTI', current: { symbol: 'WTIF6', weight: 1 }, roll_times_ms: '1,2' }, false],
    ['an empty answer', undefined, false],
  ])('%s', (_name, answer, shown) => {
    expect(isRollingInfo(answer)).toBe(shown);
  });
});
