// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { queryClient } from '../../../../core/queryClient';
import { useAppStore } from '../../../../core/store/appStore';
import { seedMarkets } from '../../../../stream/testing/marketFixture';
import { useLineInputs } from './useLineInputs';

// Signed out: no geolocation or account query behind the trade check.
vi.mock('../../../../app/session/useAccountExistence', () => ({ useCanTrade: () => false }));

const initial = useAppStore.getState();
const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>;
const moveMark = (price: number) =>
  act(() =>
    useAppStore.setState((s) => ({ perpsMarketsStats: { ...s.perpsMarketsStats, 1: { ...s.perpsMarketsStats[1], mark_price: price } } })),
  );

beforeEach(() => {
  useAppStore.setState(initial, true);
  seedMarkets();
  useAppStore.setState({ currentMarketId: 1 });
  moveMark(100);
});

test.each([
  ['no position and no mark line: a mark move re-renders nothing', false, 0, 0],
  ['the mark line shown: the move reaches the lines', true, 1, 101],
])('%s', (_, markLine, renders, mark) => {
  act(() => useAppStore.setState((s) => ({ preferences: { ...s.preferences, showMarkPriceChartLine: markLine } })));
  let count = 0;
  const { result } = renderHook(
    () => {
      count++;
      return useLineInputs();
    },
    { wrapper },
  );
  const before = count;
  moveMark(101);
  expect(count - before).toBe(renders);
  expect(result.current.mark).toBe(mark);
});
