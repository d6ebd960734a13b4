// The share-card modal: the card on the left, its options and actions on the right.
import '../shareCard.css';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ResponsiveModal, useResponsive } from '../../../../app/ui';
import { getBaseSymbol } from '../../../../core/format/marketSymbols';
import { useReferralInfo } from '../../code/referralQueries';
import { isPositionCard, showsGoldTier, type ShareCardRecord } from '../../../../app/shareCard/cardRecords';
import { CARD_COLOURS, DEFAULT_SHARE_CARD_BACKGROUND, type ShareCardBackground } from '../render/backgrounds';
import { pickPnlColor, type BackgroundKit } from '../render/palette';
import { composeShareCard } from '../cards/composeCard';
import { ShareCardSettings } from './ShareCardSettings';
import { ShareCardView, useCardMarket } from './ShareCardView';
import { useSharableCardStore } from '../../../../app/shareCard/shareCardStores';
import { PNL_CHART, useShareCardBackgrounds, type PictureMap } from './useShareCardBackgrounds';

/** The theme's kit once every picture it needs is loaded; the generated chart stands for all three colours. */
function themeKit(theme: ShareCardBackground, backgrounds: PictureMap): BackgroundKit<HTMLImageElement> | null {
  if (theme === PNL_CHART) {
    const chart = backgrounds[PNL_CHART];
    return chart ? { blue: chart, green: chart, red: chart } : null;
  }
  const [blue, green, red] = CARD_COLOURS.map((colour) => backgrounds[`${theme}-${colour}`]);
  return blue && green && red ? { blue, green, red } : null;
}

function ShareCardContent({
  record,
  backgrounds,
  minis,
  chartReady,
  allowPnlChart,
}: {
  record: ShareCardRecord;
  backgrounds: PictureMap;
  minis: PictureMap;
  chartReady: boolean;
  allowPnlChart: boolean;
}) {
  const { t } = useTranslation();
  const [showRefCode, setShowRefCode] = useState(false);
  const [showAmount, setShowAmount] = useState(false);
  const [selectedBackground, setSelectedBackground] = useState<ShareCardBackground>(DEFAULT_SHARE_CARD_BACKGROUND);
  const refCode = useReferralInfo().data?.referral_code || undefined;
  const market = useCardMarket(record);
  const isPosition = isPositionCard(record);
  const effective = selectedBackground === PNL_CHART && !(allowPnlChart && chartReady) ? DEFAULT_SHARE_CARD_BACKGROUND : selectedBackground;
  const kit = themeKit(effective, backgrounds);
  const sign = composeShareCard(record, { market, showAmount, t }).valueIdentifier;
  const choose = (theme: ShareCardBackground) => {
    if (theme === PNL_CHART ? chartReady && Boolean(backgrounds[PNL_CHART]) : themeKit(theme, backgrounds)) setSelectedBackground(theme);
  };
  return (
    <div className="q-share-content" data-testid="share-card-content">
      <div className="q-share-card-side">
        {kit ? (
          <ShareCardView
            record={record}
            background={pickPnlColor(kit, sign)}
            showAmount={showAmount}
            showRefCode={showRefCode}
            refCode={refCode}
          />
        ) : (
          <div className="q-share-card-loader q-share-card-desktop" role="status" aria-label="Loading" />
        )}
      </div>
      <ShareCardSettings
        isPosition={isPosition}
        isRefCodeOn={showRefCode}
        onIsRefCodeOnChange={setShowRefCode}
        isAmountOn={showAmount}
        onIsAmountOnChange={setShowAmount}
        selectedBackground={effective}
        onSelectBackground={choose}
        refCode={refCode}
        symbol={market ? getBaseSymbol(market) : ''}
        miniBackgrounds={minis}
        showGoldTierBackground={showsGoldTier(record)}
        allowPnlChart={allowPnlChart}
      />
    </div>
  );
}

export function ShareCardModal() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const record = useSharableCardStore((s) => s.sharableCard);
  const setRecord = useSharableCardStore((s) => s.setSharableCard);
  const allowPnlChart = !isMobile && record !== null && 'performanceTitle' in record;
  const { backgrounds, minis, chartReady } = useShareCardBackgrounds({ hasRecord: record !== null, allowPnlChart });
  return (
    <ResponsiveModal
      open={record !== null}
      onOpenChange={(open) => !open && setRecord(null)}
      className="q-share-modal"
      title={isMobile ? undefined : t('share_card')}
      dataTestId="share-card-modal"
    >
      {record && (
        <ShareCardContent
          key={JSON.stringify(record)}
          record={record}
          backgrounds={backgrounds}
          minis={minis}
          chartReady={chartReady}
          allowPnlChart={allowPnlChart}
        />
      )}
    </ResponsiveModal>
  );
}
