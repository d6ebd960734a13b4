// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { Suspense, type ComponentType } from 'react';
import { preloadableLazy } from './preloadableLazy';

const Page = () => <p>page</p>;

function show(Component: ComponentType) {
  return render(
    <Suspense fallback={<p>loading</p>}>
      <Component />
    </Suspense>,
  );
}

describe('preloadableLazy', () => {
  test('a preloaded component renders at once, without the fallback', async () => {
    const load = vi.fn(async () => ({ default: Page }));
    const { Component, preload } = preloadableLazy(load);
    await act(() => preload());
    show(Component);
    expect(screen.getByText('page')).toBeTruthy();
    expect(screen.queryByText('loading')).toBeNull();
    expect(load).toHaveBeenCalledTimes(1);
  });

  test('rendered before its chunk arrives it suspends once and shares the pending load', async () => {
    let arrive!: () => void;
    const load = vi.fn(() => new Promise<{ default: typeof Page }>((ok) => (arrive = () => ok({ default: Page }))));
    const { Component, preload } = preloadableLazy(load);
    void preload();
    show(Component);
    expect(screen.getByText('loading')).toBeTruthy();
    await act(async () => arrive());
    expect(await screen.findByText('page')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  test('a failed load is tried again by the next preload', async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error('offline')).mockResolvedValue({ default: Page });
    const { preload } = preloadableLazy(load);
    await expect(preload()).rejects.toThrow('offline');
    await expect(preload()).resolves.toEqual({ default: Page });
    expect(load).toHaveBeenCalledTimes(2);
  });
});
