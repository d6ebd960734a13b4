import type { StoreApi } from 'zustand';
import { useAppStore, type AppState } from '../../../core/store';

type Listener = (state: AppState, previous: AppState) => void;

/** Runs `run` in the frame after the next one, so what the next frame paints is painted without it. */
function afterNextPaint(run: () => void) {
  if (typeof requestAnimationFrame !== 'function') return run();
  requestAnimationFrame(() => requestAnimationFrame(run));
}

/**
 * The application store as a screen that paints apart reads it: a change that `apart` picks out
 * reaches the screen two frames later, every other change at once (with the state as it is then).
 *
 * A software-painted page paints one frame's changed rectangles as their bounding box when they
 * are many. A flush changes the book's rows, the market's figures along the top and the block
 * height in one store update; painted in one frame, their box took in the whole chart between
 * them, unchanged, every second. Apart, each frame paints only its own corner of the page.
 *
 * The screen's readers share one subscription and one pair of frames: handed a held change in
 * one callback, they make one render between them rather than one each.
 */
export function paintApartStore(apart: (state: AppState, previous: AppState) => boolean): StoreApi<AppState> {
  const listeners = new Set<Listener>();
  let unsubscribe: (() => void) | null = null;
  let held: { previous: AppState } | null = null;
  const notify = (state: AppState, previous: AppState) => {
    for (const listener of [...listeners]) listener(state, previous);
  };
  const onChange = (state: AppState, previous: AppState) => {
    if (!apart(state, previous)) return notify(state, previous);
    if (held) return;
    const mine = (held = { previous });
    afterNextPaint(() => {
      // A screen that unmounted meanwhile let go of it.
      if (held !== mine) return;
      held = null;
      notify(useAppStore.getState(), mine.previous);
    });
  };
  return {
    getState: useAppStore.getState,
    getInitialState: useAppStore.getInitialState,
    setState: useAppStore.setState,
    subscribe(listener) {
      listeners.add(listener);
      unsubscribe ??= useAppStore.subscribe(onChange);
      return () => {
        listeners.delete(listener);
        if (listeners.size > 0 || !unsubscribe) return;
        unsubscribe();
        unsubscribe = null;
        held = null;
      };
    },
  };
}
