// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { useAppStore, type AppState } from '../../../core/store/appStore';
import { MobileMarketHeader } from './MobileMarketHeader';

vi.mock('../selector/MarketSelector', () => ({ MobileMarketSelectorTrigger: () => null }));

const WEEKDAYS = 'UTC;0930-1600,0930-1600,0930-1600,0930-1600,0930-1600,C,C;';
const originalTz = process.env.TZ;
beforeAll(async () => {
  process.env.TZ = 'UTC';
  await i18next.use(initReactI18next).init({
    lng: 'en',
    ns: ['translations'],
    defaultNS: 'translations',
    resources: {
      en: {
        translations: {
          market_is_open: 'Market is open',
          market_is_closed: 'Market is closed',
          market_is_open_until: 'Market is open until {{closingLabel}} {{time}} {{timezone}}',
          market_is_closed_until: 'Market is closed until {{openingLabel}} {{time}} {{timezone}}',
        },
      },
    },
    interpolation: { escapeValue: false },
    react: { useSuspense: false },
  });
});
afterAll(() => {
  process.env.TZ = originalTz;
});

const initial = useAppStore.getState();
beforeEach(() => vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] }));
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  useAppStore.setState(initial, true);
});

function showMarket(tradingHours: string, kind: 'perp' | 'spot' = 'perp') {
  const key = kind === 'perp' ? 'perpsOrderBookMetas' : 'spotOrderBookMetas';
  const metas = initial[key] as Record<string, Record<string, unknown>>;
  const id = kind === 'perp' ? '0' : Object.keys(metas)[0];
  const market = metas[id];
  useAppStore.setState({
    currentMarketId: Number(id),
    [key]: { ...metas, [id]: { ...market, market_config: { ...(market.market_config as object), trading_hours: tradingHours } } },
  } as unknown as Partial<AppState>);
  render(<MobileMarketHeader />);
  fireEvent.click(screen.getByRole('button', { expanded: false }));
}
const text = (id: string) => screen.getByTestId(id).textContent;
const sessions = () => screen.queryAllByTestId('market-hours-session').map((s) => s.textContent);

describe('the market-hours panel of the expanded header', () => {
  test.each([
    ['no trading hours', '', 'perp'],
    ['open around the clock', 'UTC;O,O,O,O,O,O,O;', 'perp'],
    ['a spot market', WEEKDAYS, 'spot'],
  ] as const)('is left out for %s', (_name, hours, kind) => {
    vi.setSystemTime(new Date(2026, 0, 5, 12));
    showMarket(hours, kind);
    expect(screen.getByTestId('mobile-stats')).toBeInTheDocument();
    expect(screen.queryByTestId('market-hours')).toBeNull();
  });

  test("open: until when, the day bar and the day's session; a minute later past the close it reads closed", () => {
    vi.setSystemTime(new Date(2026, 0, 5, 16, 0, 30)); // Monday, the closing minute still counts as open
    showMarket(WEEKDAYS);
    expect(text('market-hours-title')).toBe('Market is open');
    expect(text('market-hours-until')).toBe('Market is open until Monday 16:00 UTC+0');
    expect(screen.getByTestId('market-hours').querySelector('.qi-daybar')).not.toBeNull();
    expect(sessions()).toEqual(['09:30 - 16:00 UTC+0']);
    act(() => void vi.advanceTimersByTime(60_000));
    expect(text('market-hours-title')).toBe('Market is closed');
    expect(text('market-hours-until')).toBe('Market is closed until Tuesday 09:30 UTC+0');
  });

  test('closed all day: the next opening, no sessions listed', () => {
    vi.setSystemTime(new Date(2026, 0, 10, 12)); // Saturday
    showMarket(WEEKDAYS);
    expect(text('market-hours-title')).toBe('Market is closed');
    expect(text('market-hours-until')).toBe('Market is closed until Monday 09:30 UTC+0');
    expect(screen.getByTestId('market-hours').querySelector('.qi-daybar')).not.toBeNull();
    expect(sessions()).toEqual([]);
  });

  test('a day with two sessions lists both in order', () => {
    vi.setSystemTime(new Date(2026, 0, 5, 12, 30));
    showMarket('UTC;0400-0800&1300-2000,O,O,O,O,C,C;');
    expect(text('market-hours-title')).toBe('Market is closed');
    expect(text('market-hours-until')).toBe('Market is closed until Monday 13:00 UTC+0');
    expect(sessions()).toEqual(['04:00 - 08:00 UTC+0', '13:00 - 20:00 UTC+0']);
  });
});
