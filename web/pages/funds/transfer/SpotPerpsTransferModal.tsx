// USDC between the spot and perpetuals sides of the current account: no fee, no wallet prompt.
// Each side shows what may leave it: spot its available USDC, perpetuals its own USDC as far as
// the free margin allows, never the unified balance (which would offer spot's USDC as perps').
import { formatCurrency } from '../../../core/format/numberFormat';
import Decimal from 'decimal.js';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { Input } from '../../../app/ui/Input';
import { Modal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import {
  selectAssetBalance,
  selectAssetMetas,
  selectClassicAvailablePerpsUSDCToTransfer,
  selectCrossMaintenanceMarginReq,
} from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { RouteType } from '../../../trading/orderModel/accountEnums';
import { toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import { USDC_ASSET_ID } from '../../../trading/referenceData/constants';
import '../funds.css';
import { isTransferCancelled, runSelfTransfer } from '../../../tx/builders/runTransfer';
import { cutDown } from './transferMath';
import { useDialogSignal } from '../../../app/ui/useDialogSignal';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';

export function SpotPerpsTransferModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showSpotPerpsTransferModal);
  return (
    <Modal
      open={open}
      onOpenChange={(o) => !o && useAppStore.setState({ showSpotPerpsTransferModal: false })}
      title={t('transfer')}
      dataTestId="spot-perps-transfer-modal"
    >
      {open && <SpotPerpsTransferModalContent />}
    </Modal>
  );
}

export function SpotPerpsTransferModalContent() {
  const { t } = useTranslation();
  const from = useAppStore((s) => s.spotPerpsTransferModalFrom);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const spot = useAppStore((s) => selectAssetBalance(s, { assetId: USDC_ASSET_ID }));
  const perps = useAppStore<number | null>(selectClassicAvailablePerpsUSDCToTransfer);
  const maintenance = useAppStore<number | null>(selectCrossMaintenanceMarginReq);
  const usdc = useAppStore(selectAssetMetas)[USDC_ASSET_ID];
  const dialogSignal = useDialogSignal(useAppStore((s) => s.showSpotPerpsTransferModal));
  const once = useSingleFlight();
  const [amount, setAmount] = useState('');
  const [busy, setBusy] = useState(false);

  const spotAmount = spot?.available_balance ?? 0;
  const perpsAmount = perps ?? 0;
  const source = from === RouteType.Spot ? spotAmount : perpsAmount;
  const minimum = Number(usdc?.min_transfer_amount ?? 0);
  const value = new Decimal(amount || 0);
  let error = '';
  if (!value.isZero() && value.lt(minimum)) error = t('transfer_min_amount', { amount: `${minimum} USDC` });
  const disabled = value.isZero() || value.gt(source) || value.lt(minimum) || busy;
  const to = from === RouteType.Spot ? RouteType.Perps : RouteType.Spot;
  const card = (route: RouteType, testId: string) => (
    <div className="qf-source" data-testid={testId}>
      <span className="qf-source-title">{route === RouteType.Spot ? t('spot') : t('perps')}</span>
      <span className="qf-source-text">
        {t('available')}: {formatCurrency(route === RouteType.Spot ? spotAmount : perpsAmount, false)} USDC
      </span>
    </div>
  );

  const submit = async () => {
    setBusy(true);
    const side = (r: RouteType) => (r === RouteType.Spot ? 'spot' : 'perps');
    analytics.track(EVENTS.SPOT_PERPS_TRANSFER_SUBMITTED, { amount, from: side(from), to: side(to) });
    try {
      await runSelfTransfer({ accountIndex, from, amount: toScaledInteger(amount, 6) }, { signal: dialogSignal() });
      toast.success(t('transfer_successful'));
    } catch (e) {
      if (!isTransferCancelled(e)) void toastApiError(e);
    } finally {
      setBusy(false);
      useAppStore.setState({ showSpotPerpsTransferModal: false });
    }
  };

  return (
    <div className="qf-stack" data-testid="spot-perps-transfer">
      {card(from, 'spot-perps-source')}
      <button
        type="button"
        className="qf-link"
        data-testid="spot-perps-swap"
        aria-label={t('to')}
        onClick={() => useAppStore.setState({ spotPerpsTransferModalFrom: to })}
      >
        {t('to').toUpperCase()} ⇅
      </button>
      {card(to, 'spot-perps-target')}
      <Input
        aria-label="Amount"
        inputMode="decimal"
        placeholder="0.00"
        value={amount}
        data-testid="spot-perps-amount"
        onChange={(e) => {
          const text = sanitizeDecimalText(e.target.value, 2);
          if (text !== null) setAmount(text);
        }}
        rightSlot={
          <button
            type="button"
            className="qf-max"
            onClick={() => {
              setAmount(cutDown(source, 2));
              analytics.track(EVENTS.SPOT_PERPS_TRANSFER_MAX_CLICKED, { amount: cutDown(source, 2) });
            }}
          >
            {t('max')}
          </button>
        }
      />
      {error && (
        <p className="qf-warning" role="alert">
          {error}
        </p>
      )}
      {from === RouteType.Perps && (maintenance ?? 0) > 0 && (
        <p className="qf-banner" role="alert">
          {t('transfer_perps_to_spot_warning')}
        </p>
      )}
      <div className="qf-figures">
        <span className="qf-label">Min</span>
        <span>{minimum} USDC</span>
        <span className="qf-label">{t('max')}</span>
        <span>{cutDown(source, 2)} USDC</span>
      </div>
      <Button
        className="qf-full"
        dataTestId="spot-perps-submit"
        disabled={disabled}
        isLoading={busy}
        text={from === RouteType.Spot ? t('transfer_funds_to_perps') : t('transfer_funds_to_spot')}
        onClick={() => once((done) => void submit().finally(done))}
      />
    </div>
  );
}
