// What a bridge record says: its status (with the service's explanation) and its figures.
import { useTranslation } from 'react-i18next';
import { Tooltip } from '../../../app/ui/Tooltip';
import { useDateFormatter } from '../../../stream/shaping/dates';
import { belowBridgeMinimum, BRIDGE_MINIMUM_USDC, bridgeStatusText, isCompleted, usdcAmountText, type BridgeRecord } from './bridgeRecords';

export function BridgeStatusText({ record }: { record: BridgeRecord }) {
  const { t } = useTranslation();
  const done = isCompleted(record.status);
  return (
    <Tooltip title={record.description}>
      <span className={done ? 'qf-status qf-status-done' : 'qf-status'} data-testid="bridge-status">
        {bridgeStatusText(t, record.status)}
        {!done && (
          <span className="qf-dots" aria-hidden="true">
            <i />
            <i />
            <i />
          </span>
        )}
      </span>
    </Tooltip>
  );
}

export function BridgeFigures({ record, withNetwork, withStatus }: { record: BridgeRecord; withNetwork?: boolean; withStatus?: boolean }) {
  const { t } = useTranslation();
  const date = useDateFormatter();
  const when = (seconds: number) => date(seconds * 1000, 'MONTH_DAY_YEAR_HOUR_MINUTE_SECOND');
  return (
    <>
      <div className="qf-figures" data-testid="bridge-figures">
        {withNetwork && (
          <>
            <span className="qf-label">{t('network')}</span>
            <span>{record.source}</span>
          </>
        )}
        <span className="qf-label">{t('deposited_amount')}</span>
        <span data-testid="bridge-amount">{usdcAmountText(record)}</span>
        <span className="qf-label">{t('initiated_at')}</span>
        <span>{when(record.created_at)}</span>
        <span className="qf-label">{t('last_update')}</span>
        <span>{when(record.updated_at)}</span>
        {withStatus && (
          <>
            <span className="qf-label">{t('status')}</span>
            <span>
              <BridgeStatusText record={record} />
            </span>
          </>
        )}
      </div>
      {belowBridgeMinimum(record) && (
        <p className="qf-warning" role="alert">
          {t('min_deposit_warning', { amount: String(BRIDGE_MINIMUM_USDC), symbol: 'USDC' })}
        </p>
      )}
    </>
  );
}
