import { lazy, type ComponentType, type LazyExoticComponent } from 'react';

type Loaded<T> = { default: T };

/**
 * A lazy component whose chunk can be fetched ahead of the first render. Once the chunk has
 * arrived the component renders at once instead of suspending: a suspended route shows the
 * loader first, and React then holds the page back for a while before revealing it.
 */
export function preloadableLazy<T extends ComponentType>(
  load: () => Promise<Loaded<T>>,
): {
  Component: LazyExoticComponent<T>;
  preload: () => Promise<Loaded<T>>;
} {
  let loaded: Loaded<T> | undefined;
  let pending: Promise<Loaded<T>> | undefined;
  const preload = () =>
    (pending ??= load().then(
      (module) => (loaded = module),
      (error: unknown) => {
        pending = undefined; // a later render may try again
        throw error;
      },
    ));
  // React reads a thenable that calls back at once as already settled.
  const settled = (module: Loaded<T>) => ({ then: (ok: (m: Loaded<T>) => void) => ok(module) }) as unknown as Promise<Loaded<T>>;
  const Component = lazy(() => (loaded ? settled(loaded) : preload()));
  return { Component, preload };
}
