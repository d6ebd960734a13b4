// Secure withdrawal through Ethereum: a rollup withdraw request (or the contract's own withdraw
// when the rollup refuses more), then, once credited, the claim of the pending balance.
import { useQuery } from '@tanstack/react-query';
import Decimal from 'decimal.js';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { analytics, EVENTS } from '../../../app/analytics';
import { useNavigate } from 'react-router';
import { useWalletNetwork } from '../../../app/session/walletHooks';
import { Button } from '../../../app/ui/Button';
import { Icon } from '../../../app/ui/Icon';
import { Input } from '../../../app/ui/Input';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { formatDuration } from '../../../core/format/timeText';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { usePreference } from '../../../core/preferences/usePreference';
import { queryClient } from '../../../core/queryClient';
import { selectAssetMetas } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { sendWithdraw } from '../../../tx';
import { CodedError } from '../../../trading/orderModel/enums';
import { toScaledInteger } from '../../../trading/orderModel/scaledInteger';
import { receiptTimeoutText, RECEIPT_LIMIT_MS, withinLimit } from '../../../app/funds/contracts/boundedWait';
import { failureText } from '../../../app/funds/contracts/failureText';
import { useWithdrawalDelay } from '../../../app/funds/contracts/hooks';
import { hasPendingBalance, usePendingBalance } from '../../../app/funds/contracts/pendingBalance';
import { useL1Funds } from '../../../app/funds/contracts/useL1Funds';
import { useL1ChainId } from '../deposit/depositHooks';
import { AssetChoice } from '../transfer/AssetChoice';
import { cutDown } from '../transfer/transferMath';
import { useWithdrawAssetOptions } from '../shared/useWithdrawAssetOptions';
import { EmbeddedWalletNote } from './EmbeddedWalletNote';
import { useWithdrawStore, withdrawQueriesToRefresh } from '../../../app/funds/withdrawStore';

const TOO_MANY_L2_WITHDRAWALS = 23004;
// The new request shows in the pending list at once here; the list is read a bounded number of times.
const PENDING_READS = 30;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const shortHash = (hash: string) => `${hash.slice(0, 4)}...${hash.slice(-4)}`;

type ClaimState = 'claim' | 'claimWaitSign' | 'claimWaitReceipt' | 'claimFailed';

function refreshAfterWithdrawal() {
  for (const key of withdrawQueriesToRefresh) void queryClient.invalidateQueries({ queryKey: [...key] });
}

function usePendingWithdrawals(accountIndex: number) {
  return useQuery({
    queryKey: ['withdrawHistory', { account_index: accountIndex, filter: 'pending' }],
    queryFn: async () => (await apiRegistry.transactionApi.withdrawHistory({ account_index: accountIndex, filter: 'pending' })).withdraws,
    enabled: accountIndex > 0,
  });
}

export function SecureWithdrawForm() {
  const { t } = useTranslation();
  const { network, switch: switchNetwork } = useWalletNetwork();
  const l1ChainId = useL1ChainId();
  const pending = usePendingBalance({ refetchInterval: 5_000, enabled: true });
  const { refetch: refetchPending } = pending;
  const tried = useRef(false);
  useEffect(() => {
    if (network === l1ChainId || tried.current) return;
    tried.current = true;
    switchNetwork(l1ChainId)
      .catch(() => switchNetwork(l1ChainId).then(() => refetchPending()))
      .catch((e) => toast.error(failureText(e)));
  }, [network, l1ChainId, switchNetwork, refetchPending]);
  const [view, setView] = useState<'claim' | 'request' | undefined>(undefined);
  const some = pending.data === undefined ? undefined : hasPendingBalance(pending.data);
  useEffect(() => {
    if (some !== undefined) setView(some ? 'claim' : 'request');
  }, [some]);

  if (network !== l1ChainId)
    return (
      <div className="qf-progress" data-testid="secure-withdraw-switching">
        <Icon icon="spinner" className="q-size-24" />
        <p>{t('switching_to_eth')}</p>
      </div>
    );
  if (view === undefined)
    return (
      <div className="qf-progress">
        <Icon icon="spinner" className="q-size-24" />
        <p>{t('checking_pending_balance')}</p>
      </div>
    );
  return view === 'claim' ? (
    <ClaimView balances={pending.data ?? {}} loading={pending.isFetching} onNew={() => setView('request')} />
  ) : (
    <RequestView balances={pending.data ?? {}} onClaim={() => setView('claim')} />
  );
}

function RequestView({ balances, onClaim }: { balances: Record<number, string>; onClaim: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const wallet = useAppStore((s) => s.l1Address);
  const metas = useAppStore(selectAssetMetas);
  const { closeModal, openSurvey } = useWithdrawStore();
  const [showSurvey] = usePreference('showWithdrawalSurvey');
  const delay = useWithdrawalDelay();
  const funds = useL1Funds();
  const assets = useWithdrawAssetOptions();
  const withdrawals = usePendingWithdrawals(accountIndex);
  const [amount, setAmount] = useState('');
  const [busy, setBusy] = useState(false);
  const once = useSingleFlight();
  const [l1Mode, setL1Mode] = useState(!exists);

  const minimum = Number(assets.assetMeta?.min_withdrawal_amount ?? 0);
  const balance = assets.availableBalance;
  const value = new Decimal(amount || 0);
  let error = '';
  if (!busy && value.gt(balance)) error = t('insufficient_balance');
  else if (!busy && amount !== '' && value.lt(minimum)) error = t('withdraw_modal_min_withdraw_error', { minWithdraw: `${minimum}` });
  const useRollup = exists && !l1Mode;

  const succeed = (key: string) => {
    closeModal();
    if (showSurvey) openSurvey(Number(amount));
    toast.success(t(key));
    setTimeout(() => {
      refreshAfterWithdrawal();
      navigate('/portfolio', { state: { tab: 'withdrawals' } });
    }, 1_000);
  };

  const submit = async () => {
    setBusy(true);
    analytics.track(EVENTS.WITHDRAW_BUTTON_SUBMITTED, { amount, type: useRollup ? 'l2Withdrawal' : 'l1Withdrawal' });
    try {
      if (useRollup) {
        const firstBefore = withdrawals.data?.[0]?.id;
        await sendWithdraw({
          accountIndex,
          assetId: assets.selectedAssetId,
          routeType: assets.routeType,
          assetAmount: toScaledInteger(amount, assets.assetMeta?.decimals ?? 6),
        });
        for (let read = 0; read < PENDING_READS; read++) {
          const list = (await withdrawals.refetch()).data ?? [];
          if (list[0] && list[0].id !== firstBefore) break;
          await sleep(1_000);
        }
        succeed('withdraw_modal_toasts_request_success');
      } else {
        await funds.withdraw(amount, assets.selectedAssetId, assets.routeType);
        succeed('withdraw_modal_toasts_l1_request_success');
      }
    } catch (e) {
      if (e instanceof CodedError && e.code === TOO_MANY_L2_WITHDRAWALS) setL1Mode(true);
      void toastApiError(e, 'withdraw_modal_toasts_request_error');
    } finally {
      setBusy(false);
    }
  };

  const pendingCount = withdrawals.data?.length ?? 0;
  return (
    <div className="qf-stack" data-testid="secure-withdraw">
      {Object.entries(balances).map(([id, v]) => (
        <button key={id} type="button" className="qf-link" onClick={onClaim}>
          {t('claim_token_amount', { amount: v, symbol: metas[Number(id)]?.symbol ?? 'USDC' })}
        </button>
      ))}
      {pendingCount > 0 && (
        <p className="qf-explain" title={t('pending_withdrawals_description')} data-testid="secure-withdraw-pending">
          {t('pending_withdrawals', { amount: pendingCount })}
        </p>
      )}
      <AssetChoice assets={assets} dataTestId="secure-withdraw-asset" />
      <Input
        aria-label="Amount"
        inputMode="decimal"
        placeholder="0.00"
        value={amount}
        data-testid="secure-withdraw-amount"
        disabled={balance < minimum}
        onChange={(e) => {
          const text = sanitizeDecimalText(e.target.value, assets.assetDecimals);
          if (text !== null) setAmount(text);
        }}
        rightSlot={
          <button type="button" className="qf-max" onClick={() => setAmount(cutDown(balance, assets.assetDecimals))}>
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
        <span className="qf-label">{t('estimated_arrival')}</span>
        <span data-testid="secure-withdraw-delay">{t('withdrawal_delay', { delay: formatDuration(delay) })}</span>
        <span className="qf-label">{t('available_balance_title')}</span>
        <span>
          {cutDown(balance, assets.assetDecimals)} {assets.assetSymbol}
        </span>
      </div>
      <EmbeddedWalletNote target={wallet} />
      {/* The secure withdrawal pays the wallet itself. */}
      <EmbeddedWalletNote target={wallet} />
      <Button
        variant="danger"
        className="qf-full"
        dataTestId="secure-withdraw-submit"
        isLoading={busy}
        text={useRollup ? t('request_withdrawal') : t('request_l1_withdrawal')}
        disabled={error !== '' || value.isZero()}
        onClick={() => once((done) => void submit().finally(done))}
      />
    </div>
  );
}

function ClaimView({ balances, loading, onNew }: { balances: Record<number, string>; loading: boolean; onNew: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const metas = useAppStore(selectAssetMetas);
  const funds = useL1Funds();
  const { waitTx } = useWalletNetwork();
  const [, setDismissed] = usePreference('dismissedClaimAmounts');
  const [state, setState] = useState<ClaimState>('claim');
  // One claim at a time, whichever asset's button.
  const once = useSingleFlight();
  const [hash, setHash] = useState('');
  const [outcome, setOutcome] = useState<'pending' | 'success' | 'reverted'>('pending');
  const [failure, setFailure] = useState('');

  const claim = async (assetId: number, amount: string) => {
    setState('claimWaitSign');
    let sent: `0x${string}`;
    try {
      sent = await funds.withdrawPendingBalance(amount, assetId);
    } catch (e) {
      setFailure(failureText(e));
      setState('claimFailed');
      return;
    }
    setHash(sent);
    setState('claimWaitReceipt');
    try {
      const receipt = await withinLimit(waitTx(sent), RECEIPT_LIMIT_MS, receiptTimeoutText(sent));
      setOutcome(receipt.status === 'success' ? 'success' : 'reverted');
      if (receipt.status !== 'success') return;
      setTimeout(() => {
        refreshAfterWithdrawal();
        setDismissed((d) => ({ ...d, [String(assetId)]: 0 }));
        navigate('/portfolio', { state: { tab: 'withdrawals' } });
      }, 2_000);
    } catch (e) {
      setFailure(failureText(e));
      setState('claimFailed');
    }
  };

  if (state === 'claimWaitSign')
    return (
      <div className="qf-progress">
        <Icon icon="spinner" className="q-size-24" />
        <p>{t('waiting_tx_approval')}</p>
      </div>
    );
  if (state === 'claimWaitReceipt')
    return (
      <div className="qf-progress" data-testid="claim-receipt">
        {outcome === 'pending' && <Icon icon="spinner" className="q-size-24" />}
        <p>
          {outcome === 'pending'
            ? t('withdraw_modal_receipt_pending', { address: shortHash(hash) })
            : outcome === 'success'
              ? t('withdraw_modal_receipt_success')
              : t('withdraw_modal_receipt_error', { address: shortHash(hash) })}
        </p>
      </div>
    );
  if (state === 'claimFailed')
    return (
      <div className="qf-progress">
        <p className="qf-warning">
          {t('failed_to_claim_funds')} {failure}
        </p>
        <Button variant="neutral" text={t('start_over')} onClick={() => setState('claim')} />
      </div>
    );
  return (
    <div className="qf-stack" data-testid="claim-funds">
      <p className="qf-source-title">{t('claimable_funds')}</p>
      {Object.entries(balances).map(([id, v]) => (
        <div key={id} className="qf-row qf-claim-row">
          <span data-testid={`claim-amount-${id}`}>
            {v} {metas[Number(id)]?.symbol ?? 'USDC'}
          </span>
          <Button
            size="sm"
            dataTestId={`claim-${id}`}
            text={t('claim')}
            disabled={Number(v) === 0}
            isLoading={loading}
            onClick={() => once((done) => void claim(Number(id), v).finally(done))}
          />
        </div>
      ))}
      <button type="button" className="qf-link" onClick={onNew}>
        {t('new_withdrawal_request')}
      </button>
    </div>
  );
}
