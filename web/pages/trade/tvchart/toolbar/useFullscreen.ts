// Fullscreen of the chart column, following the document's own state.
import { useCallback, useEffect, useState } from 'react';

export function useFullscreen(section: string) {
  const [isFullscreen, setFullscreen] = useState(() => !!document.fullscreenElement);
  useEffect(() => {
    const on = () => setFullscreen(!!document.fullscreenElement);
    document.addEventListener('fullscreenchange', on);
    return () => document.removeEventListener('fullscreenchange', on);
  }, []);
  const toggle = useCallback(() => {
    const el =
      document.getElementById(section === 'kline' ? 'kline-chart-wrapper' : 'tv-chart-container') ??
      document.getElementById('tv-price-chart');
    const change = document.fullscreenElement ? document.exitFullscreen() : el?.requestFullscreen();
    change?.catch((error: unknown) => console.error('Error toggling fullscreen:', error));
  }, [section]);
  return [isFullscreen, toggle] as const;
}
