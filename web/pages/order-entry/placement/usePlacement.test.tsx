// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { queryClient } from '../../../core/queryClient';
import { useOrderFormPlacement } from './usePlacement';

test('re-renders of the order form leave the mutation cache quiet', async () => {
  const notified = vi.fn();
  const stop = queryClient.getMutationCache().subscribe(notified);
  const { rerender } = renderHook(() => useOrderFormPlacement());
  await new Promise((done) => setTimeout(done, 5));
  notified.mockClear();
  rerender();
  rerender();
  await new Promise((done) => setTimeout(done, 5));
  expect(notified).not.toHaveBeenCalled();
  stop();
});
