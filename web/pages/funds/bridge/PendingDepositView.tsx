// The address to send to and how that deposit stands: the record of the intent address the
// dialog asked for, from a bridge list fetched after this screen opened.
import { QRCodeSVG } from 'qrcode.react';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { MatrixLoader } from '../../../app/ui/MatrixLoader';
import { ChainId } from '../../../core/constants';
import { useDepositNetwork } from '../deposit/depositHooks';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import { recordForAddressScreen } from './bridgeRecords';
import { useLatestBridges, useRefetchBridges } from './bridgeQueries';
import { BridgeFigures } from './BridgeFigures';
import { BridgeSpeedWarning } from './BridgeSpeedWarning';
import { BridgeUnavailable } from './BridgeUnavailable';
import { CopyAddress } from './CopyAddress';
import { NoDepositFound } from './NoDepositFound';

const QR_SIZE = 164;

export function PendingDepositView() {
  const { t } = useTranslation();
  const [openedAt] = useState(() => Date.now());
  const bridges = useLatestBridges();
  const refetch = useRefetchBridges();
  const { selectedNetwork } = useDepositNetwork();
  const intentAddress = useDepositFlowStore((s) => s.intentAddress);
  // Runs once: the refetch is as stable as the query client.
  useEffect(() => void refetch(), [refetch]);
  const shown = recordForAddressScreen(bridges.data, bridges.dataUpdatedAt, openedAt, selectedNetwork?.chainId, intentAddress);

  if (shown.loading) {
    return (
      <div className="qf-progress" data-testid="deposit-pending-loading">
        {bridges.isError ? <BridgeUnavailable /> : <MatrixLoader pattern="pending" color="white" size="md" />}
      </div>
    );
  }
  const record = shown.record;
  if (!record)
    return (
      <div className="qf-stack" data-testid="deposit-pending">
        <NoDepositFound />
      </div>
    );
  return (
    <div className="qf-stack" data-testid="deposit-pending">
      <p className="qf-banner">{t('usdc_warning')}</p>
      <BridgeSpeedWarning isL1Deposit={false} />
      {selectedNetwork?.chainId === ChainId.hyperEVM && <p className="qf-banner">{t('hyper_evm_warning')}</p>}
      <CopyAddress address={record.intent_address} />
      {record.is_external_deposit && (
        <div className="qf-qr">
          <span className="qf-label">{t('scan_qr_code')}</span>
          <QRCodeSVG value={record.intent_address} size={QR_SIZE} marginSize={2} bgColor="#ffffff" title={record.intent_address} />
        </div>
      )}
      <BridgeFigures record={record} withNetwork withStatus />
    </div>
  );
}
