import { useTranslation } from 'react-i18next';
import { tabStop } from '../../../app/ui/rovingFocus';

export function RFQTabButton({ isSelected, onClick }: { isSelected: boolean; onClick: () => void }) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      className={`qr-tab${isSelected ? ' qr-tab-selected' : ' qr-tab-idle'}`}
      role="tab"
      aria-selected={isSelected}
      tabIndex={tabStop(isSelected)}
      data-testid="rfq-tab"
      onClick={onClick}
    >
      <span className="qr-tab-text">{t('rfq')}</span>
    </button>
  );
}
