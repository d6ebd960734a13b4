import type { StoreApi } from 'zustand';
import { useAppStore, type AppState } from '../../../core/store';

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
 */
export function paintApartStore(apart: (state: AppState, previous: AppState) => boolean): StoreApi<AppState> {
  return {
    getState: useAppStore.getState,
    getInitialState: useAppStore.getInitialState,
    setState: useAppStore.setState,
    subscribe(listener) {
      let waiting = false;
      let live = true;
      const unsubscribe = useAppStore.subscribe((state, previous) => {
        if (!apart(state, previous)) return listener(state, previous);
        if (waiting) return;
        waiting = true;
        afterNextPaint(() => {
          waiting = false;
          if (live) listener(useAppStore.getState(), previous);
        });
      });
      return () => {
        live = false;
        unsubscribe();
      };
    },
  };
}
