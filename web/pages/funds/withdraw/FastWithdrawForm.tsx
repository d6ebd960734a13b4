// Fast withdrawal: a wallet-signed transfer of perpetuals USDC to the exchange's fast-withdrawal
// account, paid out on Arbitrum to the target address (named in the memo), less the fee.
import { useQuery } from '@tanstack/react-query';
import Decimal from 'decimal.js';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useSignMessage } from '../../../app/session/walletHooks';
import { Button } from '../../../app/ui/Button';
import { Icon } from '../../../app/ui/Icon';
import { Input } from '../../../app/ui/Input';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { usePreference } from '../../../core/preferences/usePreference';
import { selectAssetBalance } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useAvailableCollateral } from '../../../stream/pools/equity';
import { sendFastWithdraw } from '../../../tx';
import { RouteType } from '../../../trading/orderModel/accountEnums';
import { USDC_ASSET_ID } from '../../../trading/referenceData/constants';
import { useTransferFee } from '../../../app/funds/contracts/hooks';
import { isTransferCancelled, runTransfer } from '../../../tx/builders/runTransfer';
import { cutDown, isPayoutAddress, payoutAfterFee } from '../transfer/transferMath';
import { useDialogSignal } from '../../../app/ui/useDialogSignal';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { EmbeddedWalletNote } from './EmbeddedWalletNote';
import { FAST_WITHDRAW_MIN_USDC, useWithdrawStore } from '../../../app/funds/withdrawStore';

export function FastWithdrawForm() {
  const { t } = useTranslation();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const wallet = useAppStore((s) => s.l1Address);
  const signMessage = useSignMessage();
  const { setType, closeModal, openSurvey } = useWithdrawStore();
  const dialogSignal = useDialogSignal(useWithdrawStore((s) => s.isModalOpen));
  const once = useSingleFlight();
  const [showSurvey] = usePreference('showWithdrawalSurvey');
  const available = useAvailableCollateral();
  const spot = useAppStore((s) => selectAssetBalance(s, { assetId: USDC_ASSET_ID }));
  const spotUsdc = spot?.available_balance ?? 0;
  const info = useQuery({
    queryKey: ['withdrawalInfo'],
    queryFn: () => apiRegistry.bridgeApi.fastwithdrawInfo({ account_index: accountIndex }),
    refetchInterval: 10_000,
    enabled: accountIndex > 0,
  });
  const toIndex = info.data?.to_account_index;
  const fee = useTransferFee(toIndex).data;
  const [target, setTarget] = useState(wallet);
  const [amount, setAmount] = useState('');
  const [busy, setBusy] = useState(false);

  const limitText = info.data ? cutDown(Decimal.min(info.data.withdraw_limit ?? 0, available ?? 0).toNumber(), 2) : '0.00';
  const limit = Number(limitText);
  const availableText = cutDown(available ?? 0, 2);
  const value = new Decimal(amount || 0);
  let error = '';
  if (info.data && value.gt(info.data.withdraw_limit ?? 0)) error = t('withdraw_modal_withdraw_limit_error');
  else if (value.gt(available ?? 0)) error = t('insufficient_balance');
  else if (amount !== '' && value.lt(FAST_WITHDRAW_MIN_USDC))
    error = t('withdraw_modal_min_withdraw_error', { minWithdraw: FAST_WITHDRAW_MIN_USDC });
  const payout = fee === undefined ? null : payoutAfterFee(amount, fee);
  // The payout address must be a real one: a typo here sends funds nowhere.
  const disabled =
    fee === undefined || !info.data || value.lt(FAST_WITHDRAW_MIN_USDC) || error !== '' || payout === null || !isPayoutAddress(target);

  const submit = async () => {
    setBusy(true);
    analytics.track(EVENTS.WITHDRAW_BUTTON_SUBMITTED, { amount, type: 'fastWithdrawal' });
    let risky = false;
    try {
      await runTransfer(
        {
          accountIndex,
          toAccountIndex: toIndex!,
          assetId: USDC_ASSET_ID,
          fromRouteType: RouteType.Perps,
          toRouteType: RouteType.Perps,
          assetAmount: payout!,
          usdcFee: fee!,
        },
        { signMessage, targetAddress: target, signal: dialogSignal(), send: (p) => sendFastWithdraw({ ...p, toAddress: target }) },
      );
      toast.success(t('withdraw_modal_toasts_fast_request_success'));
      if (showSurvey) openSurvey(Number(amount));
    } catch (e) {
      risky = e instanceof Error && /risk/i.test(e.message);
      if (!isTransferCancelled(e)) void toastApiError(e, 'withdraw_modal_toasts_request_error');
    } finally {
      setBusy(false);
      if (risky) setType('riskyFastWithdraw');
      else closeModal();
    }
  };

  return (
    <div className="qf-stack" data-testid="fast-withdraw">
      <div className="qf-field">
        <span className="qf-label">Arbitrum One</span>
        <Input
          aria-label="Target address"
          placeholder="0x..."
          value={target}
          data-testid="fast-withdraw-target"
          onChange={(e) => setTarget(e.target.value.trim())}
        />
      </div>
      <Input
        aria-label="Amount"
        inputMode="decimal"
        placeholder="0.00"
        value={amount}
        data-testid="fast-withdraw-amount"
        disabled={available === null || (available ?? 0) < 1}
        onChange={(e) => {
          const text = sanitizeDecimalText(e.target.value, 2);
          if (text !== null) setAmount(text);
        }}
        rightSlot={
          <button type="button" className="qf-max" onClick={() => setAmount(limitText)}>
            {t('max')}
          </button>
        }
      />
      {error && (
        <p className="qf-warning" role="alert">
          {error}
        </p>
      )}
      <div className="qf-figures">
        <span className="qf-label">{t('available_balance_title')}</span>
        <span>{availableText} USDC</span>
        {limitText !== availableText && (
          <>
            <span className="qf-label">{t('withdrawal_limit')}</span>
            <span data-testid="fast-withdraw-limit">{limitText} USDC</span>
          </>
        )}
      </div>
      {limitText !== availableText && (
        <button type="button" className="qf-banner" onClick={() => setType('l2ToL1')}>
          {limit > 0 ? t('withdrawal_limit_warning') : t('withdrawal_limit_warning_zero')}
        </button>
      )}
      {/* Only perpetuals USDC is paid out: point at the spot USDC and the way over. */}
      {spotUsdc >= 1 && (
        <>
          <p className="qf-explain" data-testid="fast-withdraw-perps-only">
            {t('fast_withdraw_perps_only', 'You can only withdraw from your perps balance.')}
          </p>
          <div className="qf-figures" data-testid="fast-withdraw-spot">
            <span className="qf-label">{t('available_to_transfer_from_spot', 'Available to transfer from Spot')}</span>
            <span className="qf-row" style={{ justifyContent: 'flex-end' }}>
              {cutDown(spotUsdc, 2)} USDC
              <button
                type="button"
                className="qf-max"
                data-testid="fast-withdraw-spot-transfer"
                aria-label={t('transfer_funds_to_perps', 'Transfer funds to Perps')}
                onClick={() => useAppStore.setState({ showSpotPerpsTransferModal: true, spotPerpsTransferModalFrom: RouteType.Spot })}
              >
                <Icon icon="swap" />
              </button>
            </span>
          </div>
        </>
      )}
      {/* To the cent: a fee under a dollar must not read as $0. */}
      {(fee ?? 0) > 0 && (
        <p className="qf-explain" data-testid="fast-withdraw-fee">
          {t('withdraw_modal_withdraw_fee_message', { amount: `$${cutDown((fee ?? 0) / 1e6, 2)}` })}
        </p>
      )}
      <EmbeddedWalletNote target={target} />
      <Button
        variant="danger"
        className="qf-full"
        dataTestId="fast-withdraw-submit"
        text={t('withdraw_funds')}
        disabled={disabled}
        isLoading={busy || available === null || info.isLoading}
        onClick={() => once((done) => void submit().finally(done))}
      />
    </div>
  );
}
