// Said plainly when the bridge service does not answer: only the Ethereum road is open then.
import { useTranslation } from 'react-i18next';

export function BridgeUnavailable() {
  const { t } = useTranslation();
  return (
    <p className="qf-banner qf-danger" role="alert" data-testid="bridge-unavailable">
      {t('bridge_service_unreachable')}
    </p>
  );
}
