// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, useLocation } from 'react-router';
import { describe, expect, test } from 'vitest';
import { useOpenTradePage } from './openMarket';

describe('opening a row market page', () => {
  test.each([
    ['ETH', '/trade/ETH', ''],
    ['ETH/USDC', '/trade/ETH_USDC', ''],
    // An odd symbol stays one path segment: it cannot add a query or reach another page.
    ['X/Y?tab=withdrawals', '/trade/X_Y%3Ftab%3Dwithdrawals', ''],
    ['A/B/../../portfolio', '/trade/A_B%2F..%2F..%2Fportfolio', ''],
  ])('%s opens %s', (symbol, pathname, search) => {
    const wrapper = ({ children }: { children: ReactNode }) => <MemoryRouter initialEntries={['/portfolio']}>{children}</MemoryRouter>;
    const { result } = renderHook(() => ({ open: useOpenTradePage(), location: useLocation() }), { wrapper });
    act(() => result.current.open({ symbol, market_id: 1 }));
    expect(result.current.location.pathname).toBe(pathname);
    expect(result.current.location.search).toBe(search);
  });
});
