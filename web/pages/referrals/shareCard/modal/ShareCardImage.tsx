// Draws a card (after the hidden QR element is in the page) and shows the picture.
import { useQuery } from '@tanstack/react-query';
import { QRCodeSVG } from 'qrcode.react';
import { useResponsive } from '../../../../app/ui';
import { delay } from '../../../../core/delay';
import type { ShareCardInput } from '../render/drawShareCard';
import { useRenderShareCard } from '../render/useRenderShareCard';

export const CARD_DRAW_DELAY_MS = 500;

/** The QR the renderer copies into the picture; hidden by its wrapper so the SVG itself draws. */
export function HiddenQr({ value }: { value: string }) {
  return (
    <div className="q-share-card-qr" aria-hidden="true">
      <QRCodeSVG id="qr-refCodeUrl" value={value} size={128} marginSize={1} bgColor="#ffffff" />
    </div>
  );
}

export type ShareCardImageProps = Omit<ShareCardInput, 'background' | 'sideText'> & { background: HTMLImageElement };

export function ShareCardImage({
  background,
  valueIdentifier,
  symbol,
  stats,
  refCodeUrl,
  title,
  value,
  isShort,
  leverage,
  showQR,
  isSpot,
}: ShareCardImageProps) {
  const { isMobile, isTablet } = useResponsive();
  const render = useRenderShareCard();
  const image = useQuery({
    queryKey: [
      'sharable-card-image',
      symbol,
      background.src,
      [stats, refCodeUrl, isMobile],
      { title, value, valueIdentifier, isShort, leverage, showQR, isSpot },
    ],
    queryFn: async () => {
      await delay(CARD_DRAW_DELAY_MS);
      return render({
        background,
        valueIdentifier,
        value,
        refCodeUrl,
        stats,
        showQR,
        title,
        symbol,
        isShort,
        sideText: (isShort ? 'short' : 'long').toUpperCase(),
        leverage: leverage?.toUpperCase(),
        isSpot,
      });
    },
    staleTime: Infinity,
    retry: false,
  });
  const size = isMobile ? 'q-share-card-mobile' : isTablet ? 'q-share-card-tablet' : 'q-share-card-desktop';
  return (
    <div className="q-share-card-frame">
      {image.data ? (
        <img id="sharable-card-image" src={image.data} alt="Quorlin Sharable Card" className={size} />
      ) : (
        <div className={`q-share-card-loader ${size}`} role="status" aria-label="Loading" />
      )}
      <HiddenQr value={refCodeUrl} />
    </div>
  );
}
