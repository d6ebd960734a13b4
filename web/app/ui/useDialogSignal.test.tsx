// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { expect, test } from 'vitest';
import { useDialogSignal } from './useDialogSignal';

test('a request keeps the signal of its opening: closing, reopening or unmounting aborts it for good', () => {
  const { result, rerender, unmount } = renderHook(({ open }) => useDialogSignal(open), { initialProps: { open: true } });
  const first = result.current();
  expect(first.aborted).toBe(false);
  rerender({ open: false });
  rerender({ open: true });
  expect(first.aborted).toBe(true);
  const second = result.current();
  expect(second.aborted).toBe(false);
  unmount();
  expect(second.aborted).toBe(true);
});
