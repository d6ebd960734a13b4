// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { useState } from 'react';
import { useAppStore } from '../../core/store';
import { useCanTrade } from './useAccountExistence';

let geoRestricted = false;
// A stateful stand-in for the geo query so a skipped call changes the hook count.
vi.mock('../../stream/queries/bridgeQueries', () => ({
  useIsGeoRestricted: () => {
    const [data] = useState(() => geoRestricted);
    return { data };
  },
}));

describe('useCanTrade', () => {
  it.each([
    { geo: false, afterFlip: true },
    { geo: true, afterFlip: false },
  ])('keeps its hook order while the account flips (geo restricted: $geo)', ({ geo, afterFlip }) => {
    geoRestricted = geo;
    act(() => useAppStore.setState({ accountExistence: 'ShouldDeposit' }));
    const { result } = renderHook(() => useCanTrade());
    expect(result.current).toBe(false);
    act(() => useAppStore.setState({ accountExistence: 'Exists' }));
    expect(result.current).toBe(afterFlip);
    act(() => useAppStore.setState({ accountExistence: 'ShouldDeposit' }));
    expect(result.current).toBe(false);
  });
});
