// The theme pictures, kept for the life of the page: thumbnails at start, the default theme's
// backgrounds at start, every other theme's once a card opens, and the generated chart theme.
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useResponsive } from '../../../../app/ui';
import { usePreference } from '../../../../core/preferences/usePreference';
import { useAppStore } from '../../../../core/store';
import { pnlParams } from '../../../../stream/queries/pnlQueries';
import {
  DEFAULT_SHARE_CARD_BACKGROUND,
  getShareCardBackgroundImages,
  miniBackgroundUrl,
  shareCardBackgrounds,
  type ShareCardBackground,
} from '../render/backgrounds';
import { loadImage } from '../render/loadImage';
import { renderPnlChartImage } from '../render/renderPnlChartImage';

/** Loaded pictures by id; null is a failed load, a missing key one not yet loaded. */
export type PictureMap = Record<string, HTMLImageElement | null>;
export const PNL_CHART: ShareCardBackground = 'pnl-chart';

const load = (url: string) => loadImage(url).catch(() => null);

export function useShareCardBackgrounds({ hasRecord, allowPnlChart }: { hasRecord: boolean; allowPnlChart: boolean }) {
  const { isMobile } = useResponsive();
  const [backgrounds, setBackgrounds] = useState<PictureMap>({});
  const [minis, setMinis] = useState<PictureMap>({});
  const [chartReady, setChartReady] = useState(false);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const [dates] = usePreference('portfolioDateSelection');
  const timeline = dates.statsTimeline;
  const client = useQueryClient();
  const device = isMobile ? 'mobile' : 'desktop';

  useEffect(() => {
    let live = true;
    for (const theme of shareCardBackgrounds) {
      if (theme === PNL_CHART) continue;
      void load(miniBackgroundUrl(theme)).then((image) => live && setMinis((m) => ({ ...m, [theme]: image })));
    }
    return () => {
      live = false;
    };
  }, []);

  // Backgrounds are per device class: a change of class starts the map again.
  useEffect(() => {
    setBackgrounds((old) => (old[PNL_CHART] ? { [PNL_CHART]: old[PNL_CHART] } : {}));
  }, [device]);

  useEffect(() => {
    let live = true;
    const themes = hasRecord ? shareCardBackgrounds.filter((theme) => theme !== PNL_CHART) : [DEFAULT_SHARE_CARD_BACKGROUND];
    for (const theme of themes) {
      for (const { id, url } of getShareCardBackgroundImages(theme, isMobile)) {
        void load(url).then((image) => live && setBackgrounds((b) => (id in b ? b : { ...b, [id]: image })));
      }
    }
    return () => {
      live = false;
    };
  }, [hasRecord, isMobile]);

  useEffect(() => {
    setBackgrounds(({ [PNL_CHART]: _b, ...rest }) => rest);
    setMinis(({ [PNL_CHART]: _m, ...rest }) => rest);
    setChartReady(false);
    if (!allowPnlChart) return;
    let live = true;
    const { end_timestamp: _end, ...keyParams } = pnlParams(accountIndex, timeline);
    const cached = client.getQueryData<{ pnl?: never[] }>(['accountPnl', keyParams]);
    renderPnlChartImage(accountIndex, timeline, cached)
      .then(({ full, mini }) => {
        if (!live) return;
        setBackgrounds((b) => ({ ...b, [PNL_CHART]: full }));
        setMinis((m) => ({ ...m, [PNL_CHART]: mini }));
        setChartReady(true);
      })
      .catch((cause) => console.error('Error generating chart backgrounds:', cause));
    return () => {
      live = false;
    };
  }, [allowPnlChart, accountIndex, timeline, client]);

  return { backgrounds, minis, chartReady };
}
