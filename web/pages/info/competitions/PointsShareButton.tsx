import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui/Icon';
import type { PointsCardRecord } from '../../../app/shareCard/cardRecords';
import { useSharableCardStore } from '../../../app/shareCard/shareCardStores';

/** Opens the points share card with the board's figures. */
export function PointsShareButton({ record }: { record: PointsCardRecord }) {
  const { t } = useTranslation();
  const setCard = useSharableCardStore((s) => s.setSharableCard);
  return (
    <button
      type="button"
      className="qi-range"
      aria-label={t('share')}
      title={t('share')}
      data-testid="points-share-button"
      onClick={() => setCard(record)}
    >
      <Icon icon="share" className="q-size-14" />
    </button>
  );
}
