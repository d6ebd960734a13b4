// The small share icon of table rows and statistics: opens the share-card modal with what `card()` gives.
import { Icon } from '../../../app/ui';
import { useSharableCardStore } from '../../../app/shareCard/shareCardStores';
import type { ShareCardRecord } from '../../../app/shareCard/cardRecords';

export function ShareIconButton({ label, dataTestId, card }: { label: string; dataTestId: string; card: () => ShareCardRecord | null }) {
  const setCard = useSharableCardStore((s) => s.setSharableCard);
  return (
    <button
      type="button"
      className="qp-icon-button"
      aria-label={label}
      title={label}
      data-testid={dataTestId}
      onClick={(e) => {
        e.stopPropagation();
        const record = card();
        if (record) setCard(record);
      }}
    >
      <Icon icon="share" className="q-size-14" />
    </button>
  );
}
