// Composes the drawing input of the card's kind and hands it to the picture.
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../../core/store';
import type { Market } from '../../../../trading/referenceData/types';
import { buildReferralLink } from '../../code/referralLink';
import { isPositionCard, type ShareCardRecord } from '../../../../app/shareCard/cardRecords';
import { composeShareCard } from '../cards/composeCard';
import { ShareCardImage } from './ShareCardImage';

export function useCardMarket(record: ShareCardRecord): Market | undefined {
  const id = String(isPositionCard(record) ? record.marketId : 0);
  return useAppStore((s): Market | undefined => s.perpsOrderBookMetas[id] ?? s.spotOrderBookMetas[id]);
}

export function ShareCardView({
  record,
  background,
  showAmount,
  showRefCode,
  refCode,
}: {
  record: ShareCardRecord;
  background: HTMLImageElement;
  showAmount: boolean;
  showRefCode: boolean;
  refCode?: string;
}) {
  const { t } = useTranslation();
  const market = useCardMarket(record);
  const card = composeShareCard(record, { market, showAmount, t });
  const withCode = showRefCode && Boolean(refCode);
  return (
    <ShareCardImage
      background={background}
      valueIdentifier={card.valueIdentifier}
      value={card.value}
      title={card.title}
      stats={card.stats}
      symbol={card.symbol}
      isShort={card.isShort}
      leverage={card.leverage}
      isSpot={card.isSpot}
      refCodeUrl={buildReferralLink(withCode ? refCode : undefined)}
      showQR={withCode}
    />
  );
}
