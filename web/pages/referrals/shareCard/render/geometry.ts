// Where each element of a card sits, per device class (logical pixels).
export interface CardLayout {
  width: number;
  height: number;
  qr: { x: number; y: number; size: number };
  icon: { cx: number; cy: number; r: number; size: number };
  symbolFont: string;
  badgeGap: number;
  badgeFont: string;
  /** The badge's text height its pill is sized from. */
  badgeSize: number;
  badgePad: number;
  spotWidth: number;
  title: { font: string; x: number; y: number };
  value: { font: string; x: number; y: number };
  band: { y: number; height: number; titleY: number; valueY: number; margin: number };
  statFonts: { title: string; value: string };
  refText: { font: string; x: number; y: number };
  wordmark: { x: number; y: number; width: number; height: number };
}

const SHARE_CARD_SIZE = { desktop: { width: 700, height: 375 }, mobile: { width: 366, height: 320 } } as const;

export const CARD_LAYOUTS: Record<'desktop' | 'mobile', CardLayout> = {
  desktop: {
    ...SHARE_CARD_SIZE.desktop,
    qr: { x: 600, y: 24, size: 64 },
    icon: { cx: 33, cy: 48, r: 8, size: 16 },
    symbolFont: '400 14px Inter',
    badgeGap: 8,
    badgeFont: '400 14px Inter',
    badgeSize: 14,
    badgePad: 4,
    spotWidth: 92,
    title: { font: '400 14px Inter', x: 24, y: 48 },
    value: { font: '500 84px Inter', x: 24, y: 148 },
    band: { y: 220, height: 88, titleY: 250, valueY: 276, margin: 24 },
    statFonts: { title: '400 14px Inter', value: '600 14px Inter' },
    refText: { font: '400 12px Inter', x: 24, y: 345 },
    wordmark: { x: 625, y: 331, width: 63, height: 20 },
  },
  mobile: {
    ...SHARE_CARD_SIZE.mobile,
    qr: { x: 300, y: 12, size: 48 },
    icon: { cx: 20, cy: 117, r: 6, size: 12 },
    symbolFont: '400 12px Inter',
    badgeGap: 4,
    badgeFont: '400 10px Inter',
    badgeSize: 8,
    badgePad: 6,
    spotWidth: 56,
    title: { font: '400 12px Inter', x: 12, y: 124 },
    value: { font: '500 36px Inter', x: 12, y: 168 },
    band: { y: 248, height: 72, titleY: 266, valueY: 280, margin: 12 },
    statFonts: { title: '400 10px Inter', value: '600 10px Inter' },
    refText: { font: '400 10px Inter', x: 12, y: 310 },
    wordmark: { x: 12, y: 12, width: 50, height: 16 },
  },
};
