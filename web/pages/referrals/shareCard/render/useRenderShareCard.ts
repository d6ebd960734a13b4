// The render function of the share cards: loads the pictures, draws, returns a PNG data URL.
import { useCallback } from 'react';
import { useResponsive } from '../../../../app/ui';
import { selectTokenImageUrls } from '../../../../core/selectors/tokenSelectors';
import { useAppStore } from '../../../../core/store';
import { WORDMARK_URL } from './backgrounds';
import { drawShareCard, type ShareCardInput } from './drawShareCard';
import { CARD_LAYOUTS } from './geometry';
import { createScaledCanvas, loadImage, loadQrImage } from './loadImage';

async function loadAll<T>(loads: Promise<T>[]): Promise<T[]> {
  try {
    return await Promise.all(loads);
  } catch (cause) {
    console.error('Failed to load images:', cause);
    throw cause;
  }
}

async function renderShareCard(input: ShareCardInput, mobile: boolean, tokenUrl: string | undefined): Promise<string> {
  const [token, wordmark, qr] = await loadAll<HTMLImageElement | null>([
    // A token picture that does not load leaves the card without its market row, as an unknown one does.
    tokenUrl ? loadImage(tokenUrl).catch(() => null) : Promise.resolve(null),
    loadImage(WORDMARK_URL),
    loadQrImage(),
  ]);
  const layout = CARD_LAYOUTS[mobile ? 'mobile' : 'desktop'];
  const { canvas, ctx } = createScaledCanvas(layout.width, layout.height);
  drawShareCard(ctx, layout, input, { token, wordmark: wordmark!, qr });
  return canvas.toDataURL('image/png');
}

/** Reads the token pictures at call time, so a card drawn later sees the latest list. */
export function useRenderShareCard() {
  const { isMobile } = useResponsive();
  return useCallback(
    async (input: ShareCardInput) => {
      const urls = selectTokenImageUrls(useAppStore.getState()) as Record<string, string | undefined>;
      return renderShareCard(input, isMobile, input.symbol ? urls[input.symbol] : undefined);
    },
    [isMobile],
  );
}
