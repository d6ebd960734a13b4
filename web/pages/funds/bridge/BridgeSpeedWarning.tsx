// The warning that the next bridge deposit may be slow; silent until the service says so.
import { useTranslation } from 'react-i18next';
import { useNextBridgeFast } from './bridgeQueries';

export function BridgeSpeedWarning({ isL1Deposit }: { isL1Deposit: boolean }) {
  const { t } = useTranslation();
  const speed = useNextBridgeFast();
  if (isL1Deposit || speed.isLoading || speed.data == null || speed.data) return null;
  return (
    <p className="qf-banner qf-danger" role="alert" data-testid="bridge-speed-warning">
      {t('deposit_next_bridge_not_fast_warning')}
    </p>
  );
}
