// Leasing QRN fee credits: an amount and a duration for an upfront fee, paid by a signed QRN transfer.
import { useMutation, useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSignMessage } from '../../app/session/walletHooks';
import { analytics, EVENTS } from '../../app/analytics';
import { Button, TextButton } from '../../app/ui/Button';
import { useCanTrade } from '../../app/session/useAccountExistence';
import { InfoTooltip } from '../../app/ui/Tooltip';
import { Input } from '../../app/ui/Input';
import { ResponsiveModal } from '../../app/ui/Modal';
import { toast } from '../../app/ui/toast';
import { toastApiError } from '../../app/ui/toastApiError';
import { useDialogSignal } from '../../app/ui/useDialogSignal';
import { useSingleFlight } from '../../app/ui/useSingleFlight';
import { apiRegistry } from '../../core/init/apiRegistry';
import { queryClient } from '../../core/queryClient';
import { selectEffectiveQrn, selectLeasedQrn, selectTotalEffectiveQrn } from '../../core/selectors/accountFigures';
import { selectAssetMeta } from '../../core/selectors/marketSelectors';
import { useFeeTierForStake, useNextFeeTier } from '../../core/selectors/useFeeTier';
import { useAppStore } from '../../core/store/appStore';
import { useAccountExists } from '../../stream/queries/accountQueries';
import { isTransferCancelled, runTransfer } from '../../tx/builders/runTransfer';
import { sendQrnLease } from '../../tx/builders/transfers';
import { RouteType } from '../../trading/orderModel/accountEnums';
import { computeLeaseFee } from '../../trading/fees/leaseFee';
import { toScaledBigInt } from '../../trading/orderModel/scaledInteger';
import { feeTierTable, formatFeePercent, type NextFeeTier } from '../../trading/fees/feeTiers';
import { QRN_ASSET_ID } from '../../trading/referenceData/constants';
import { effectiveAfterLease, leaseUnitsNeeded, unitsToText, wholeQrnOf } from '../../trading/pools/poolForms';
import { currentAccount, decimalInput } from './poolData';
import { qrn, useTransferableQrn } from './stakingData';
import './stakingPanels.css';

const MIN_LEASE_FEE_QRN = 1;

interface LeaseOption {
  duration_days: number;
  annual_rate: number;
}

function useLeaseOptions() {
  const exists = useAccountExists();
  return useQuery({
    queryKey: ['leaseOptions'],
    queryFn: async () => {
      const r = await apiRegistry.accountApi.leaseOptions();
      return {
        options: ((r?.options ?? []) as LeaseOption[]).map((o) => ({
          duration_days: o.duration_days,
          annual_rate: o.annual_rate,
        })),
        incentives: r?.qrn_incentives_account_index === undefined ? null : r.qrn_incentives_account_index,
      };
    },
    enabled: exists,
  });
}

/** QRN's decimals as its asset record gives them; none until the record is known. */
export const useQrnDecimals = () => useAppStore((s) => selectAssetMeta(s, { assetId: QRN_ASSET_ID })?.decimals ?? null);

/** The effective stake in its two parts, staked and leased, as the account limits give them. */
export function useEffectiveQrnParts(): number[] {
  const staked = useAppStore((s) => selectEffectiveQrn(s) ?? 0);
  const leased = useAppStore((s) => selectLeasedQrn(s) ?? 0);
  return [staked, leased];
}

/** QRN units still missing for the tier above once `credit` is leased; none for standard accounts or without QRN's decimals. */
export function nextTierNeed(
  tier: NextFeeTier | null,
  effectiveQrn: readonly number[],
  credit: string,
  decimals: number | null,
): bigint | null {
  if (!tier || decimals === null) return null;
  return leaseUnitsNeeded({ tierQrn: tier.nextTier.stakedQrn, effectiveQrn, credit, decimals });
}

function TierCard({ label, position, highlight }: { label: string; position: number | null; highlight?: boolean }) {
  const { t } = useTranslation();
  const row = position === null ? null : feeTierTable[position];
  return (
    <div className={highlight ? 'q-pool-tier q-pool-tier-up' : 'q-pool-tier'} data-testid={`tier-card-${label}`}>
      <span className="q-fg-secondary">{t('tier')}</span>
      <strong data-testid={`tier-number-${label}`}>{position === null ? '-' : position + 1}</strong>
      <span>{`${t('fee_discount')}: ${row?.discountPercent ?? '-'}`}</span>
      <span>{`${t('maker_fee')}: ${row ? formatFeePercent(row.maker) : '-'}`}</span>
      <span>{`${t('taker_fee')}: ${row ? formatFeePercent(row.taker) : '-'}`}</span>
      <span>{`${t('taker_latency')}: ${row?.takerLatency ?? '-'}`}</span>
      <span>{`${t('latency_improvement', 'Latency Improvement')}: ${row?.latencyImprovement ?? '-'}`}</span>
    </div>
  );
}

export function LeaseModalContent({ onDone }: { onDone: () => void }) {
  const { t } = useTranslation();
  const signMessage = useSignMessage();
  const exists = useAccountExists();
  const options = useLeaseOptions();
  const effective = useAppStore((s) => selectTotalEffectiveQrn(s) ?? 0);
  const parts = useEffectiveQrnParts();
  const decimals = useQrnDecimals();
  const transferable = useTransferableQrn();
  const current = useNextFeeTier();
  const [amount, setAmount] = useState('');
  const shown = useMemo(() => [...(options.data?.options ?? [])].reverse(), [options.data]);
  const [days, setDays] = useState<number | null>(null);
  useEffect(() => setDays(shown[0]?.duration_days ?? null), [shown]);
  const credit = Number(amount) || 0;
  const after = useFeeTierForStake(effectiveAfterLease(parts, amount));
  const option = shown.find((o) => o.duration_days === days) ?? null;
  const feeUnits =
    option && credit > 0 && decimals !== null ? computeLeaseFee(amount, option.duration_days, option.annual_rate, decimals) : 0n;
  const fee = decimals === null ? 0 : Number(feeUnits) / 10 ** decimals;
  const needed = nextTierNeed(current, parts, amount, decimals);
  const payable = fee >= MIN_LEASE_FEE_QRN && fee <= transferable;
  // Mounted only while the dialog is open: closing it unmounts this and aborts the signal.
  const dialogSignal = useDialogSignal(true);
  const once = useSingleFlight();
  const lease = useMutation(
    {
      mutationFn: (signal: AbortSignal) => {
        // The credited amount in the asset's units, exactly as typed (no float rounding).
        const base = (toScaledBigInt(amount, decimals!) ?? 0n).toString();
        const durationDays = option!.duration_days;
        return runTransfer(
          {
            accountIndex: currentAccount(),
            toAccountIndex: options.data!.incentives!,
            assetId: QRN_ASSET_ID,
            fromRouteType: RouteType.Spot,
            toRouteType: RouteType.Spot,
            assetAmount: feeUnits.toString(),
            usdcFee: 0,
          },
          { signMessage, signal, send: (prepared) => sendQrnLease({ ...prepared, leaseAmountBase: base, durationDays }) },
        );
      },
      onSuccess: () => {
        toast.success(t('lease_request_submitted'));
        void queryClient.invalidateQueries({ queryKey: ['account_limits'] });
        void queryClient.invalidateQueries({ queryKey: ['leases'] });
        onDone();
      },
      onError: (e) => {
        if (!isTransferCancelled(e)) void toastApiError(e);
      },
    },
    queryClient,
  );
  if (!exists) return null;
  const sameTier = current !== null && after !== null && current.currentIndex === after.currentIndex;
  return (
    <div className="q-pool-form" data-testid="lease-form">
      {current === null && (
        <div className="q-pool-overlay" data-testid="lease-premium-overlay">
          <p>{t('leasing_premium_tier_description')}</p>
          <Button
            variant="primary"
            size="sm"
            text={t('switch_to_premium_account')}
            dataTestId="lease-switch-premium"
            onClick={() => useAppStore.setState({ showAccountTierSwitch: true })}
          />
        </div>
      )}
      <div className={current === null ? 'q-stk-form-body q-pool-inert' : 'q-stk-form-body'} inert={current === null ? true : undefined}>
        <p className="q-fg-secondary">{t('leasing_modal_description')}</p>
        <Input
          label={t('credit_amount')}
          placeholder="0.00"
          inputMode="decimal"
          value={amount}
          data-testid="lease-amount"
          rightSlot={<span className="q-pool-badge">QRN</span>}
          onChange={(e) => {
            const v = decimalInput(e.target.value, decimals ?? 0);
            if (v !== null) setAmount(v);
          }}
        />
        {needed !== null && decimals !== null && (
          <button
            type="button"
            className="q-pool-hint"
            data-testid="lease-next-tier-hint"
            onClick={() => setAmount(unitsToText((toScaledBigInt(amount, decimals) ?? 0n) + needed, decimals))}
          >
            {t('qrn_needed_for_next_tier', { qrn_amount: wholeQrnOf(needed, decimals).toLocaleString('en-US') }).replace(
              /<\/?highlight>/g,
              '',
            )}
          </button>
        )}
        <div className="q-pool-row">
          <span className="q-fg-secondary">{t('duration')}</span>
          <span className="q-pool-buttons">
            {shown.map((o) => (
              <button
                key={o.duration_days}
                type="button"
                aria-pressed={o.duration_days === days}
                data-testid={`lease-days-${o.duration_days}`}
                className={o.duration_days === days ? 'q-pool-chip q-pool-chip-on' : 'q-pool-chip'}
                disabled={options.isLoading}
                onClick={() => setDays(o.duration_days)}
              >
                {`${o.duration_days} ${t('days')}`}
              </button>
            ))}
          </span>
        </div>
        {options.isLoading && (
          <p className="q-stk-loading" data-testid="lease-options-loading">
            {t('loading', 'LOADING')}
          </p>
        )}
        <h3 className="q-stk-heading">{t('tier_impact', 'Tier Upgrade')}</h3>
        <div className="q-pool-tiers">
          <TierCard label="current" position={current?.currentIndex ?? null} />
          <span className="q-stk-arrow" aria-hidden>
            →
          </span>
          <TierCard label="after" position={after?.currentIndex ?? null} highlight={!sameTier && after !== null} />
        </div>
        <TextButton
          text={t('view_fee_schedule', 'View Fee Schedule')}
          dataTestId="lease-fee-schedule"
          className="q-stk-link"
          onClick={() => {
            analytics.track(EVENTS.FEE_SCHEDULE_MODAL_OPENED);
            useAppStore.setState({ showFeeTiersModal: true });
          }}
        />
        <h3 className="q-stk-heading">{t('lease_cost_breakdown', 'Cost Breakdown')}</h3>
        <div className="q-pool-row">
          <span className="q-fg-secondary">{t('lease_credit_amount', 'Credit Amount')}</span>
          <span data-testid="lease-breakdown-amount">{credit > 0 ? qrn(credit, 0) : '-'}</span>
        </div>
        <div className="q-pool-row">
          <span className="q-fg-secondary">{t('duration')}</span>
          <span data-testid="lease-breakdown-duration">{option ? `${option.duration_days} ${t('days')}` : '-'}</span>
        </div>
        <div className="q-pool-row">
          <span className="q-fg-secondary">{t('lease_annual_rate')}</span>
          <span>{option ? `${option.annual_rate}%` : '-'}</span>
        </div>
        <hr className="q-stk-rule" />
        <div className="q-stk-box">
          <div className="q-pool-row">
            <span className="q-fg-secondary q-stk-label">
              {t('effective_qrn', 'Effective QRN')}
              <InfoTooltip explanation={t('effective_qrn_explanation', 'Current Credits plus actual staked QRN.')} />
            </span>
            <span>{qrn(effective, 0)}</span>
          </div>
          <div className="q-pool-row">
            <span className="q-fg-secondary">{t('available_balance_title')}</span>
            <span>{qrn(transferable, 0)}</span>
          </div>
          <div className="q-pool-row">
            <span className="q-fg-secondary">{t('lease_total_upfront_fee')}</span>
            <span data-testid="lease-fee">{fee > 0 ? qrn(fee) : '-'}</span>
          </div>
        </div>
        {credit > 0 && option && fee < MIN_LEASE_FEE_QRN && (
          <p className="q-fg-danger" data-testid="lease-min-fee">
            {t('lease_minimum_fee', { amount: MIN_LEASE_FEE_QRN, symbol: 'QRN' })}
          </p>
        )}
        {fee > transferable && <p className="q-fg-danger">{t('insufficient_balance')}</p>}
        <Button
          variant="primary"
          text={`${t('confirm_and_pay', 'Confirm, sign, pay')}${fee > 0 ? ` ${qrn(fee)}` : ''}`}
          dataTestId="lease-pay"
          disabled={!payable || !option || options.data?.incentives === null || options.isLoading}
          isLoading={lease.isPending}
          onClick={() => once((done) => lease.mutate(dialogSignal(), { onSettled: done }))}
        />
      </div>
    </div>
  );
}

export function LeaseModal() {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const [open, setOpen] = useState(false);
  if (!canTrade) return null;
  return (
    <>
      <Button variant="primary" size="sm" text={t('lease_credit')} dataTestId="lease-open" onClick={() => setOpen(true)} />
      <ResponsiveModal open={open} onOpenChange={setOpen} title={t('leasing_modal_title')} dataTestId="lease-modal">
        {open && <LeaseModalContent onDone={() => setOpen(false)} />}
      </ResponsiveModal>
    </>
  );
}
