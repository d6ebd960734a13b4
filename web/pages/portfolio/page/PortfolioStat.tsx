// One statistic row: label (dotted with a tooltip when explained), optional share and calendar buttons, the value.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui';

export function PortfolioStat({
  id,
  label,
  value,
  explanation,
  showPnlCard,
  handlePnlCardClick,
  showPnlCalendar,
  handlePnlCalendarClick,
  dataTestId,
  onValueClick,
  valueClassName,
}: {
  id: string;
  label: string;
  value: ReactNode;
  explanation?: string;
  showPnlCard?: boolean;
  handlePnlCardClick?: (id: string) => void;
  showPnlCalendar?: boolean;
  handlePnlCalendarClick?: () => void;
  dataTestId?: string;
  onValueClick?: () => void;
  valueClassName?: string;
}) {
  const { t } = useTranslation();
  return (
    <div className="qp-stat" data-testid={dataTestId}>
      <span className={explanation ? 'qp-stat-label qp-dotted' : 'qp-stat-label'} title={explanation}>
        {label}
      </span>
      {showPnlCard && (
        <button
          type="button"
          className="qp-icon-button"
          aria-label={`${t('share', 'Share')} ${label}`}
          data-testid={`share-stat-${id}`}
          onClick={(e) => {
            e.stopPropagation();
            handlePnlCardClick?.(id);
          }}
        >
          <Icon icon="share" className="q-size-14" />
        </button>
      )}
      {showPnlCalendar && (
        <button
          type="button"
          className="qp-icon-button"
          aria-label={t('pnl_calendar', 'PnL Calendar')}
          data-testid="pnl-calendar-icon"
          onClick={(e) => {
            e.stopPropagation();
            handlePnlCalendarClick?.();
          }}
        >
          ▦
        </button>
      )}
      <span
        className={['qp-stat-value', valueClassName].filter(Boolean).join(' ')}
        data-testid={dataTestId ? `${dataTestId}-value` : undefined}
      >
        {onValueClick ? (
          <button type="button" className="qp-link" onClick={onValueClick}>
            {value}
          </button>
        ) : (
          value
        )}
      </span>
    </div>
  );
}
