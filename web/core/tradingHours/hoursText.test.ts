import { afterAll, beforeEach, describe, expect, test } from 'vitest';
import { dayBarSegments, marketHoursText, parseTradingHours } from './index';

const originalTz = process.env.TZ;
afterAll(() => {
  process.env.TZ = originalTz;
});

describe('the market-hours line', () => {
  beforeEach(() => {
    process.env.TZ = 'UTC';
  });

  test.each([
    // Monday 2026-01-05 12:00 in a weekday 09:00-17:00 market: open until today's close.
    [
      'UTC;0900-1700,0900-1700,0900-1700,0900-1700,0900-1700,C,C;',
      new Date(2026, 0, 5, 12),
      'market_is_open_until',
      { closingLabel: 'Monday', time: '17:00', timezone: 'UTC+0' },
    ],
    // Saturday: closed until Monday's opening.
    [
      'UTC;0900-1700,0900-1700,0900-1700,0900-1700,0900-1700,C,C;',
      new Date(2026, 0, 10, 12),
      'market_is_closed_until',
      { openingLabel: 'Monday', time: '09:00', timezone: 'UTC+0' },
    ],
    // Open around the clock Monday to Thursday, Friday until 17:00: a midnight window runs to Friday.
    [
      'UTC;O,O,O,O,0000-1700,C,C;',
      new Date(2026, 0, 6, 12),
      'market_is_open_until',
      { closingLabel: 'Friday', time: '17:00', timezone: 'UTC+0' },
    ],
    // Never open again: just closed.
    ['UTC;C,C,C,C,C,C,C;', new Date(2026, 0, 6, 12), 'market_is_closed', {}],
  ])('%s at %s gives %s', (hours, now, key, values) => {
    const text = marketHoursText(now, parseTradingHours(hours, now), 'UTC');
    expect(text.key).toBe(key);
    expect(text.values).toEqual(values);
  });

  test.each([
    ['Asia/Kolkata', 'UTC+5:30'],
    ['America/Sao_Paulo', 'UTC-3'],
  ])('the user offset in %s reads %s', (zone, offset) => {
    const now = new Date(2026, 0, 5, 12);
    const text = marketHoursText(now, parseTradingHours('UTC;0900-1700,0900-1700,0900-1700,0900-1700,0900-1700,C,C;', now), zone);
    expect(text.values.timezone).toBe(offset);
  });

  test('the day bar: leading gap, then each window and the gap after it', () => {
    expect(dayBarSegments([{ start: 540, end: 1020 }])).toEqual([
      { kind: 'closed', widthPercent: 37.5 },
      { kind: 'open', widthPercent: (480 / 1440) * 100 },
      { kind: 'closed', widthPercent: (420 / 1440) * 100 },
    ]);
    expect(dayBarSegments([])).toEqual([{ kind: 'closed', widthPercent: 100 }]);
  });
});
