// The tall "fees saved" card.
import { useCallback } from 'react';
import { FEE_CARD_BACKGROUND_URL } from './backgrounds';
import { createScaledCanvas, loadImage, loadQrImage } from './loadImage';
import { CARD_COLORS } from './palette';

const FEE_CARD = { width: 1080, height: 1350, x: 127 };

/** The card's lines: text, size, weight, colour, y; the code lines only with a code. */
export function savedFeesLines(fee: string, code: string): [string, number, number, string, number][] {
  const { gray0, gray4 } = CARD_COLORS;
  return [
    ['FEES SAVED', 64, 500, gray4, 345],
    ['TRADING ON QUORLIN', 64, 500, gray4, 415],
    [fee, 96, 700, gray0, 545],
    ['TRADE CRYPTO, STOCKS,', 36, 500, gray4, 770],
    ['COMMODITIES WITH', 36, 500, gray4, 815],
    ['ZERO FEES', 36, 500, gray0, 860],
    ...(code
      ? ([
          ['REFERRAL CODE:', 36, 500, gray4, 950],
          [code, 36, 500, gray0, 995],
        ] as [string, number, number, string, number][])
      : []),
  ];
}

async function renderSavedFeesCard(fee: string, code: string): Promise<string> {
  let background: HTMLImageElement | null;
  let qr: HTMLImageElement | null;
  try {
    [background, qr] = await Promise.all([loadImage(FEE_CARD_BACKGROUND_URL), loadQrImage()]);
  } catch (cause) {
    console.error('Failed to load images:', cause);
    throw cause;
  }
  if (!background) throw new Error('Background image not found');
  const { canvas, ctx } = createScaledCanvas(FEE_CARD.width, FEE_CARD.height);
  ctx.drawImage(background, 0, 0, FEE_CARD.width, FEE_CARD.height);
  ctx.textBaseline = 'middle';
  ctx.textAlign = 'left';
  for (const [text, size, weight, colour, y] of savedFeesLines(fee, code)) {
    ctx.font = `${weight} ${size}px Inter`;
    ctx.fillStyle = colour;
    ctx.fillText(text, FEE_CARD.x, y);
  }
  if (code && qr) {
    ctx.fillStyle = '#FFFFFF';
    ctx.fillRect(127, 1085, 100, 100);
    ctx.drawImage(qr, 131, 1089, 92, 92);
  }
  return canvas.toDataURL('image/png');
}

export const useRenderSavedFeesCard = () => useCallback((fee: string, code: string) => renderSavedFeesCard(fee, code), []);
