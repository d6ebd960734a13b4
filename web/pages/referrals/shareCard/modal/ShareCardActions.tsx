// Save, copy and post the shown share card.
import { useTranslation } from 'react-i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../../app/analytics';
import { openExternalLink } from '../../../../app/desktop';
import { Button, buildShareUrl, toast, useResponsive } from '../../../../app/ui';
import { X_POST_INTENT_URL, getTradeShareText, tradeShareText } from '../../../../core/constants';
import { useAppStore } from '../../../../core/store';
import { APP_BASE_URL } from '../../../../tx';
import { shareCardFileName } from '../cards/cardFileName';
import { canCopyImages, copyShownImage, downloadImage } from './cardActions';

export function ShareCardActions({ symbol, isPosition }: { symbol: string; isPosition: boolean }) {
  const { t } = useTranslation();
  const { isMobile, isTablet } = useResponsive();
  const order = useAppStore((s) => s.preferences.dateFormatting as string);
  const showCopy = canCopyImages() && (isMobile || !isTablet);
  const save = (
    <Button
      text={t('save_card')}
      dataTestId="share-card-save"
      className="q-share-action-wide"
      onClick={() => downloadImage('sharable-card-image', shareCardFileName(symbol, new Date(), order))}
    />
  );
  const copy = showCopy && (
    <Button
      variant="secondary"
      text={t('copy_image')}
      dataTestId="share-card-copy"
      onClick={() => {
        analytics.track(ANALYTICS_EVENTS.PNL_CARD_COPY_IMAGE_CLICKED, { symbol });
        void copyShownImage('sharable-card-image').then((ok) => ok && toast.success(t('copied_to_clipboard')));
      }}
    />
  );
  const share = (
    <Button
      variant="secondary"
      startIcon="twitter"
      text={t('share_on_x')}
      dataTestId="share-card-share"
      onClick={() => {
        analytics.track(ANALYTICS_EVENTS.PNL_CARD_SHARE_IMAGE_CLICKED, { symbol });
        const address = buildShareUrl({
          targetPlatformUrl: X_POST_INTENT_URL,
          url: APP_BASE_URL,
          text: isPosition ? getTradeShareText(symbol) : tradeShareText,
          hashtags: [],
        });
        if (isMobile) window.location.href = address;
        else openExternalLink(address);
      }}
    />
  );
  if (isMobile)
    return (
      <div className="q-share-actions q-share-actions-row">
        {save}
        {copy}
        {share}
      </div>
    );
  return (
    <div className="q-share-actions">
      {save}
      <div className="q-share-actions-row">
        {copy}
        {share}
      </div>
    </div>
  );
}
