// Staking QRN into the staking pool and unstaking it (back after the lockup).
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../app/ui/Button';
import { InfoTooltip } from '../../app/ui/Tooltip';
import { PoolAmountField } from './PoolAmountField';
import './stakingPanels.css';
import { toast } from '../../app/ui/toast';
import { toastApiError } from '../../app/ui/toastApiError';
import { useSingleFlight } from '../../app/ui/useSingleFlight';
import { queryClient } from '../../core/queryClient';
import { useProtocolPool } from '../../stream/queries/poolQueries';
import { sendStakeAssets, sendUnstakeAssets } from '../../tx/builders/sendAccountTxs';
import { stakeShares, unstakeFigures, unstakeShares } from '../../trading/pools/poolForms';
import { currentAccount, floor2, refreshPoolsLater, usePoolHolding } from './poolData';
import { MIN_STAKE_AMOUNT, MIN_UNSTAKE_AMOUNT, qrn, useLockupText, useQrnBalance, useTransferableQrn } from './stakingData';

interface Props {
  pool: number;
  price: number | null;
  frozen: boolean;
  onDone: () => void;
}

function afterStaking(pool: number) {
  for (const key of [['stakingPools', { by: 'index', value: String(pool) }], ['account_limits'], ['account'], ['accountBalance']])
    void queryClient.invalidateQueries({ queryKey: key });
  refreshPoolsLater('stakingPools');
}

function LockupNotice() {
  const { t } = useTranslation();
  const lockup = useLockupText();
  return lockup ? <p className="q-pool-warning">{t('unstake_pending_notice', { duration: lockup })}</p> : null;
}

const Row = ({ label, value, testId, explanation }: { label: string; value: string; testId?: string; explanation?: string }) => (
  <div className="q-pool-row">
    <span className="q-fg-secondary q-stk-label">
      {label}
      {explanation && <InfoTooltip explanation={explanation} />}
    </span>
    <span data-testid={testId}>{value}</span>
  </div>
);

export function StakePoolStakeForm({ pool, price, frozen, onDone }: Props) {
  const { t } = useTranslation();
  const transferable = useTransferableQrn();
  const balance = useQrnBalance();
  const [amount, setAmount] = useState('');
  const available = floor2(transferable);
  const maxShares = price ? Math.floor(transferable / price) : 0;
  const value = Number(amount);
  const over = value > available;
  const below = value !== 0 && value < MIN_STAKE_AMOUNT;
  const once = useSingleFlight();
  const stake = useMutation(
    {
      mutationFn: () =>
        sendStakeAssets({
          accountIndex: currentAccount(),
          stakingPoolIndex: pool,
          shareAmount: String(stakeShares(value, price as number, maxShares)),
        }),
      onSuccess: () => {
        afterStaking(pool);
        toast.success(t('staking_toasts_success'));
        onDone();
      },
      onError: (e) => void toastApiError(e),
      onSettled: () => setAmount(''),
    },
    queryClient,
  );
  if (frozen) return <p className="q-fg-secondary">{t('staking_pool_frozen_description')}</p>;
  return (
    <div className="q-pool-form" data-testid="stake-form">
      <PoolAmountField
        unit="QRN"
        value={amount}
        onChange={setAmount}
        onMax={() => setAmount(available.toFixed(2))}
        disabled={available === 0}
        testId="stake-amount"
      />
      {over && <p className="q-fg-danger">{t('insufficient_funds')}</p>}
      {below && (
        <p className="q-fg-danger" data-testid="stake-min">
          {t('min_stake', { amount: `${MIN_STAKE_AMOUNT} QRN` })}
        </p>
      )}
      <Row label={t('available_to_stake')} value={qrn(available)} testId="stake-available" />
      <Row label={t('total_balance')} value={qrn(balance)} testId="stake-total-balance" />
      <LockupNotice />
      <Button
        variant="primary"
        text={t('stake')}
        dataTestId="stake-submit"
        disabled={price === null || !amount || over || below || value === 0}
        isLoading={stake.isPending}
        onClick={() => once((done) => stake.mutate(undefined, { onSettled: done }))}
      />
    </div>
  );
}

export function StakePoolUnstakeForm({ pool, price, onDone }: Props) {
  const { t } = useTranslation();
  const holding = usePoolHolding(pool);
  const protocol = useProtocolPool();
  const [amount, setAmount] = useState('');
  const [isMax, setIsMax] = useState(false);
  const figures = unstakeFigures({
    heldShares: holding.shares,
    price: price ?? 0,
    qlpPrincipal: protocol.data?.account_share?.principal_amount ?? 0,
  });
  const value = Number(amount);
  // In cents: the available figure is a difference of two-decimal amounts and carries binary noise.
  const over = Math.round(value * 100) > Math.round(figures.available * 100);
  const below = value < MIN_UNSTAKE_AMOUNT;
  const once = useSingleFlight();
  const unstake = useMutation(
    {
      mutationFn: (shares: number) =>
        sendUnstakeAssets({ accountIndex: currentAccount(), stakingPoolIndex: pool, shareAmount: String(shares) }),
      onSuccess: () => {
        afterStaking(pool);
        toast.success(t('unstaking_toasts_success'));
        onDone();
      },
      onError: (e) => void toastApiError(e),
      onSettled: () => {
        setAmount('');
        setIsMax(false);
      },
    },
    queryClient,
  );
  return (
    <div className="q-pool-form" data-testid="unstake-form">
      {figures.small ? (
        <Button
          variant="primary"
          text={t('unstake_all')}
          dataTestId="unstake-all"
          disabled={figures.freeShares === 0}
          isLoading={unstake.isPending}
          onClick={() => once((done) => unstake.mutate(figures.freeShares, { onSettled: done }))}
        />
      ) : (
        <>
          <PoolAmountField
            unit="QRN"
            value={amount}
            onChange={(v) => {
              setAmount(v);
              setIsMax(false);
            }}
            onMax={() => {
              setAmount(figures.available.toFixed(2));
              setIsMax(true);
            }}
            testId="unstake-amount"
          />
          {over && <p className="q-fg-danger">{t('insufficient_funds')}</p>}
          {value > 0 && below && <p className="q-fg-danger">{`${t('min_unstake_amount')} ${MIN_UNSTAKE_AMOUNT} QRN`}</p>}
          <Button
            variant="primary"
            text={t('unstake')}
            dataTestId="unstake-submit"
            disabled={!amount || below || over || protocol.isLoading}
            isLoading={unstake.isPending || price === null}
            onClick={() => {
              if (price === null) return;
              const shares = unstakeShares({ amount: value, price, freeShares: figures.freeShares, available: figures.available, isMax });
              once((done) => unstake.mutate(shares, { onSettled: done }));
            }}
          />
        </>
      )}
      <Row label={t('available_to_unstake')} value={figures.available > 0 ? qrn(figures.available) : '-'} testId="unstake-available" />
      {!figures.small && <Row label={t('min_unstake_amount')} value="2.00 QRN" />}
      <Row
        label={t('min_staking_req')}
        value={figures.required > 0 ? qrn(figures.required) : '-'}
        testId="unstake-min-staking-req"
        explanation={figures.required > 0 ? t('unstaking_qlp_deposit_rule_user', { amount: figures.required.toFixed(2) }) : undefined}
      />
      <LockupNotice />
    </div>
  );
}
