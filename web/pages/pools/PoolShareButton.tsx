// Opens the pool share card with the account's equity, return and deposit in the pool.
import { useTranslation } from 'react-i18next';
import { Icon } from '../../app/ui/Icon';
import type { PoolCardRecord } from '../../app/shareCard/cardRecords';
import { useSharableCardStore } from '../../app/shareCard/shareCardStores';

export function PoolShareButton({ record }: { record: PoolCardRecord }) {
  const { t } = useTranslation();
  const setCard = useSharableCardStore((s) => s.setSharableCard);
  return (
    <button
      type="button"
      className="q-pool-share"
      aria-label={t('share')}
      title={t('share')}
      data-testid="pool-share-button"
      onClick={() => setCard(record)}
    >
      <Icon icon="share" className="q-size-14" />
    </button>
  );
}
