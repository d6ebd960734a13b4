// The background themes and where their pictures live.
import type { CardColour } from './palette';

export const shareCardBackgrounds = ['none', 'chad', 'pepe', 'mask', 'eva', 'han-mirelo', 'pnl-chart', 'gold-tier'] as const;
export type ShareCardBackground = (typeof shareCardBackgrounds)[number];
export const DEFAULT_SHARE_CARD_BACKGROUND: ShareCardBackground = 'none';
export const CARD_COLOURS: readonly CardColour[] = ['blue', 'green', 'red'];

export const PNL_CHART_BASE_URL = '/sharable-card-bgs/desktop/pnl-gray.png';
export const WORDMARK_URL = '/quorlin.png';
export const FEE_CARD_BACKGROUND_URL = '/fee_bg.png';
export const miniBackgroundUrl = (theme: ShareCardBackground) => `/sharable-card-bgs/${theme}-mini.png`;

/** The theme's three colour pictures for the device class. */
export function getShareCardBackgroundImages(
  theme: ShareCardBackground,
  mobile: boolean,
): { id: string; url: string; colour: CardColour }[] {
  return CARD_COLOURS.map((colour) => ({
    id: `${theme}-${colour}`,
    url: `/sharable-card-bgs/${mobile ? 'mobile' : 'desktop'}/${theme}-${colour}.png`,
    colour,
  }));
}
