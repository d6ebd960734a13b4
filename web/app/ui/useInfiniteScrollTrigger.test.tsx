// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { useInfiniteScrollTrigger } from './useInfiniteScrollTrigger';

class FakeObserver {
  static last: FakeObserver | null = null;
  observed: Element[] = [];
  disconnected = false;
  constructor(readonly callback: (entries: { isIntersecting: boolean }[]) => void) {
    FakeObserver.last = this;
  }
  observe(el: Element) {
    this.observed.push(el);
  }
  disconnect() {
    this.disconnected = true;
  }
}

describe('useInfiniteScrollTrigger', () => {
  beforeEach(() => {
    FakeObserver.last = null;
    vi.stubGlobal('IntersectionObserver', FakeObserver);
  });
  afterEach(() => vi.unstubAllGlobals());

  it('fetches the next page when the last row shows, and swaps observers on a new row', () => {
    const fetchNextPage = vi.fn();
    const { result } = renderHook(() => useInfiniteScrollTrigger({ hasNextPage: true, isFetching: false, fetchNextPage }));
    result.current(document.createElement('div'));
    const first = FakeObserver.last!;
    first.callback([{ isIntersecting: true }]);
    expect(fetchNextPage).toHaveBeenCalledTimes(1);
    result.current(document.createElement('div'));
    expect(first.disconnected).toBe(true);
    expect(FakeObserver.last).not.toBe(first);
  });

  it('observes nothing while fetching or at the last page', () => {
    const fetchNextPage = vi.fn();
    renderHook(() => useInfiniteScrollTrigger({ hasNextPage: true, isFetching: true, fetchNextPage })).result.current(
      document.createElement('div'),
    );
    renderHook(() => useInfiniteScrollTrigger({ hasNextPage: false, fetchNextPage })).result.current(document.createElement('div'));
    expect(FakeObserver.last).toBeNull();
  });
});
