// The candle library hands a release to the widget under the pointer. Let go over a pane separator,
// a dragged overlay's own release never runs: the overlay stays drawn where it was let go, its
// order stays put, and the library keeps the press, so the next click on the chart ends that drag
// then. The page sees every release after the library has, so a drop still open there is ended.

/** Calls `end` at the page's next left-button or touch release; the returned function stops waiting. */
export function onNextRelease(end: () => void): () => void {
  const release = (e: MouseEvent | TouchEvent) => {
    if (e instanceof MouseEvent && e.button !== 0) return;
    stop();
    end();
  };
  const stop = () => {
    window.removeEventListener('mouseup', release);
    window.removeEventListener('touchend', release);
  };
  window.addEventListener('mouseup', release);
  window.addEventListener('touchend', release);
  return stop;
}
