// A transfer to another wallet's main account, named by its Ethereum address: with the transfer
// fee, a confirmation, and the wallet's signature of the transfer text.
import { useQuery } from '@tanstack/react-query';
import Decimal from 'decimal.js';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useSignMessage } from '../../../app/session/walletHooks';
import { Button } from '../../../app/ui/Button';
import { Input } from '../../../app/ui/Input';
import { Modal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { formatAssetAmount } from '../../../core/format/numberFormat';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { selectAssetBalance } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useAvailableCollateral } from '../../../stream/pools/equity';
import { AccountTradingMode, AccountType, RouteType } from '../../../trading/orderModel/accountEnums';
import { toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import { USDC_ASSET_ID } from '../../../trading/referenceData/constants';
import { useTransferFee } from '../../../app/funds/contracts/hooks';
import '../funds.css';
import { useWithdrawAssetOptions } from '../shared/useWithdrawAssetOptions';
import { AssetChoice } from './AssetChoice';
import { isTransferCancelled, runSelfTransfer, runTransfer } from '../../../tx/builders/runTransfer';
import { checksumOf, cutDown, maxTransfer } from './transferMath';
import { useDialogSignal } from '../../../app/ui/useDialogSignal';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';

const ADDRESS_LENGTH = 42;

// Own-account transfers carry a target index and open their own dialog.
const selectOpen = (s: { showTransferModal: boolean; transferModalToAccountIndex: number }) =>
  s.showTransferModal && !s.transferModalToAccountIndex;

export function TransferModal() {
  const { t } = useTranslation();
  const open = useAppStore(selectOpen);
  return (
    <Modal
      open={open}
      onOpenChange={(o) => !o && useAppStore.setState({ showTransferModal: false })}
      title={t('transfer_funds')}
      dataTestId="transfer-modal"
    >
      {open && <TransferModalContent />}
    </Modal>
  );
}

function useTransferAccount(address: string) {
  const complete = address.length === ADDRESS_LENGTH && address.startsWith('0x');
  return useQuery({
    queryKey: ['transferAccount', address],
    queryFn: async () => {
      const { accounts } = await apiRegistry.accountApi.account({ by: 'l1_address', value: address });
      const main = accounts.find((a) => a.account_type === AccountType.Main);
      return main?.index ?? -1;
    },
    enabled: complete,
    retry: false,
  });
}

export function TransferModalContent() {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const classic = useAppStore((s) => s.accountTradingMode) !== AccountTradingMode.UNIFIED;
  const signMessage = useSignMessage();
  const dialogSignal = useDialogSignal(useAppStore(selectOpen));
  const once = useSingleFlight();
  const assets = useWithdrawAssetOptions();
  const collateral = useAvailableCollateral();
  const spotUsdc = useAppStore((s) => selectAssetBalance(s, { assetId: USDC_ASSET_ID }));
  const [typed, setTyped] = useState('');
  const [amount, setAmount] = useState('');
  const [confirming, setConfirming] = useState(false);
  const [busy, setBusy] = useState(false);
  const [coveringFee, setCoveringFee] = useState(false);

  const address = typed.length === ADDRESS_LENGTH && typed.startsWith('0x') ? checksumOf(typed) : typed;
  const target = useTransferAccount(address);
  const targetIndex = target.data !== undefined && target.data >= 0 ? target.data : undefined;
  const feeQuery = useTransferFee(targetIndex);
  const fee = feeQuery.data !== undefined ? feeQuery.data / 1e6 : undefined;
  const feeFromSame = assets.routeType === RouteType.Perps || assets.selectedAssetId === USDC_ASSET_ID;
  const maximum = maxTransfer(assets.availableBalance, fee ?? 0, feeFromSame);
  const feeBalance = classic && assets.routeType === RouteType.Spot ? (spotUsdc?.available_balance ?? 0) : (collateral ?? 0);
  const minimum = Number(assets.assetMeta?.min_transfer_amount ?? 0);
  const value = new Decimal(amount || 0);
  const targetError = target.isError || target.data === -1;
  const feeShort = fee !== undefined && fee > feeBalance;
  // A spot token other than USDC pays its fee from spot USDC, which the perpetuals side can top up.
  const feeCoverable =
    feeShort && assets.routeType === RouteType.Spot && assets.selectedAssetId !== USDC_ASSET_ID && (collateral ?? 0) >= fee;
  const disabled =
    targetError ||
    targetIndex === undefined ||
    fee === undefined ||
    busy ||
    coveringFee ||
    value.isZero() ||
    value.lt(minimum) ||
    value.gt(maximum) ||
    feeShort;

  const coverFee = async () => {
    setCoveringFee(true);
    try {
      await runSelfTransfer({ accountIndex, from: RouteType.Perps, amount: feeQuery.data! }, { signMessage, signal: dialogSignal() });
      toast.success(t('transfer_successful'));
    } catch (e) {
      if (!isTransferCancelled(e)) void toastApiError(e);
    } finally {
      setCoveringFee(false);
    }
  };

  const submit = async () => {
    setBusy(true);
    try {
      await runTransfer(
        {
          accountIndex,
          toAccountIndex: targetIndex!,
          assetId: assets.selectedAssetId,
          fromRouteType: assets.routeType,
          toRouteType: assets.routeType,
          assetAmount: toScaledInteger(amount, assets.assetMeta?.decimals ?? 6),
          usdcFee: feeQuery.data!,
        },
        { signMessage, signal: dialogSignal() },
      );
      analytics.track(EVENTS.TRANSFER_SUBMITTED, {
        sender: accountIndex,
        receiver: targetIndex,
        receiverAddress: typed,
        amount,
        asset: assets.assetSymbol,
      });
      toast.success(t('transfer_successful'));
      useAppStore.setState({ showTransferModal: false });
    } catch (e) {
      setConfirming(false);
      if (!isTransferCancelled(e)) void toastApiError(e);
    } finally {
      setBusy(false);
    }
  };

  if (confirming)
    return (
      <div className="qf-stack" data-testid="transfer-confirm">
        <p className="qf-source-title">{t('confirm')}</p>
        <div className="qf-figures">
          <span className="qf-label">{t('address')}</span>
          <span className="qf-explain">{address}</span>
          <span className="qf-label">{t('amount')}</span>
          <span>
            {amount} {assets.assetSymbol}
          </span>
          <span className="qf-label">{t('transfer_fee')}</span>
          <span>{fee} USDC</span>
        </div>
        <div className="qf-row">
          <Button variant="neutral" className="qf-full" text={t('cancel')} disabled={busy} onClick={() => setConfirming(false)} />
          <Button
            className="qf-full"
            dataTestId="transfer-confirm-submit"
            text={t('confirm')}
            isLoading={busy}
            onClick={() => once((done) => void submit().finally(done))}
          />
        </div>
        {busy && <p className="qf-explain">{t('sign_for_transfer')}</p>}
      </div>
    );

  return (
    <div className="qf-stack" data-testid="transfer-wallet">
      <div className="qf-field">
        <span className="qf-label">{t('to')}</span>
        <Input
          aria-label={t('to')}
          placeholder="0x..."
          value={typed}
          data-testid="transfer-to"
          onChange={(e) => setTyped(e.target.value.trim().slice(0, ADDRESS_LENGTH))}
        />
      </div>
      {targetError && (
        <p className="qf-banner" role="alert">
          {t('api_errors.account_not_found')}
        </p>
      )}
      <AssetChoice assets={assets} dataTestId="transfer-asset" />
      <Input
        aria-label="Amount"
        inputMode="decimal"
        placeholder={(0).toFixed(assets.assetDecimals)}
        value={amount}
        data-testid="transfer-amount"
        onChange={(e) => {
          const text = sanitizeDecimalText(e.target.value, assets.assetDecimals);
          if (text !== null) setAmount(text);
        }}
        rightSlot={
          <button type="button" className="qf-max" onClick={() => setAmount(cutDown(maximum, assets.assetDecimals))}>
            {t('max')}
          </button>
        }
      />
      {!value.isZero() && value.lt(minimum) && (
        <p className="qf-warning" role="alert">
          {t('transfer_min_amount', { amount: `${minimum} ${assets.assetSymbol}` })}
        </p>
      )}
      {coveringFee ? (
        <p className="qf-explain" data-testid="transfer-fee-cover-signing">
          {t('sign_for_transfer')}
        </p>
      ) : (
        feeShort && (
          <>
            <p className="qf-warning" role="alert">
              {t('not_enough_balance_for_transfer_fees')}
            </p>
            {feeCoverable && (
              <button
                type="button"
                className="qf-link"
                data-testid="transfer-fee-cover"
                onClick={() => once((done) => void coverFee().finally(done))}
              >
                {t('not_enough_balance_for_transfer_fee_cta', { amount: fee })}
              </button>
            )}
          </>
        )
      )}
      <div className="qf-figures">
        <span className="qf-label">{t('available_balance_title')}</span>
        <span data-testid="transfer-available">
          {formatAssetAmount(maximum, { decimals: assets.assetDecimals })} {assets.assetSymbol}
        </span>
        {fee !== undefined && fee > 0 && (
          <>
            <span className="qf-label">{t('transfer_fee')}</span>
            {/* Shown to the cent: a fee under one dollar must not read as $0. */}
            <span data-testid="transfer-fee">{cutDown(fee, 2)} USDC</span>
          </>
        )}
      </div>
      <Button
        className="qf-full"
        dataTestId="transfer-submit"
        text={t('transfer')}
        disabled={disabled}
        onClick={() => setConfirming(true)}
      />
    </div>
  );
}
