// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { useAppStore } from '../store';
import { useFeeTierForStake, useNextFeeTier } from './useFeeTier';

describe('fee tier hooks', () => {
  afterEach(() => act(() => useAppStore.setState({ userTier: null, userTierName: null })));

  it('give nothing to standard accounts', () => {
    act(() => useAppStore.setState({ userTier: 'standard', userTierName: 'standard' }));
    expect(renderHook(() => useNextFeeTier()).result.current).toBeNull();
    expect(renderHook(() => useFeeTierForStake(10_000)).result.current).toBeNull();
  });

  it('step from the tier name, or from the stake', () => {
    act(() => useAppStore.setState({ userTier: 'premium', userTierName: 'premium_2' }));
    expect(renderHook(() => useNextFeeTier()).result.current).toMatchObject({ currentIndex: 2, nextIndex: 3 });
    expect(renderHook(() => useFeeTierForStake(10_000_000)).result.current).toMatchObject({ currentIndex: 7, nextIndex: 7 });
  });
});
