// Share deposits (mint) and withdrawals (burn) of a public pool.
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { TFunction } from 'i18next';
import { Link } from 'react-router';
import { analytics, EVENTS } from '../../app/analytics';
import { Button } from '../../app/ui/Button';
import { InfoTooltip, Tooltip } from '../../app/ui/Tooltip';
import { formatCurrency } from '../../core/format/numberFormat';
import { ActionButtonBlocker } from '../../app/session/gate/ActionButtonBlocker';
import { PoolAmountField } from './PoolAmountField';
import { toast } from '../../app/ui/toast';
import { toastApiError } from '../../app/ui/toastApiError';
import { useSingleFlight } from '../../app/ui/useSingleFlight';
import { queryClient } from '../../core/queryClient';
import { selectAvailablePublicPoolBalance } from '../../core/selectors/accountFigures';
import { selectSystemConfig } from '../../core/selectors/marketSelectors';
import { useAppStore } from '../../core/store/appStore';
import type { Account } from '../../api/models';
import { useAvailableCollateral } from '../../stream/pools/equity';
import { computeMaxBurnShares, computeMaxMintShares } from '../../trading/pools/shareLimits';
import type { PoolInfo } from '../../core/store/types';
import { useAccountLimits, useCurrentAccountRecord } from '../../stream/queries/accountQueries';
import { sendBurnShares, sendMintShares } from '../../tx/builders/sendAccountTxs';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { PublicPoolStatus } from '../../trading/orderModel/enums';
import { burnSharesFor, capacityUsed, cooldownLeftMs, formatDuration, isSmallHolding } from '../../trading/pools/poolForms';
import { currentAccount, floor2, MIN_POOL_DEPOSIT, money, refreshPoolsLater, usePoolHolding, usePoolInfo, usePoolPrice } from './poolData';

interface FormProps {
  pool: number;
  record: Account;
  initialAmount?: string;
  onDone: () => void;
}

/** The current main account operates the pool when the pool belongs to its wallet. */
export function useIsPoolOperator(record: Account | null | undefined): boolean {
  const me = useCurrentAccountRecord();
  return (
    !!record &&
    !!me &&
    me.account_type === AccountType.Main &&
    String(me.l1_address ?? '').toLowerCase() === String(record.l1_address ?? '').toLowerCase()
  );
}

/** The exchange's cooldown after a deposit into its own pool (ms). */
const useCooldownMs = () => useAppStore((s) => selectSystemConfig(s).liquidity_pool_cooldown_period ?? 0);

const Row = ({ label, value, testId, explanation }: { label: string; value: string; testId?: string; explanation?: string }) => (
  <div className="q-pool-row">
    <span className="q-fg-secondary q-pool-row-label">
      {label}
      {explanation && <InfoTooltip explanation={explanation} triggerIconClassName="q-fg-secondary" />}
    </span>
    <span data-testid={testId}>{value}</span>
  </div>
);

/** The operator's cap on a withdrawal: what keeps its share at the pool's minimum. */
function withdrawLimitText(t: TFunction, available: number, minOperatorShareRate: unknown): string {
  const rate = `${Number(Number(minOperatorShareRate ?? 0).toFixed(2))}%`;
  return t('public_pool_withdraw_withdraw_limit', {
    defaultValue: 'You can only withdraw up to {{amount}} in order for the minimum operating share to be above {{minOperatorShareRate}}.',
    amount: money(available),
    minOperatorShareRate: rate,
  });
}

export function PublicPoolDepositForm({ pool, record, initialAmount = '', onDone }: FormProps) {
  const { t } = useTranslation();
  const info = usePoolInfo(pool, record);
  const price = usePoolPrice(pool, record, info);
  const holding = usePoolHolding(pool);
  const collateral = useAvailableCollateral();
  const { data: limits } = useAccountLimits();
  const isOperator = useIsPoolOperator(record);
  const [amount, setAmount] = useState(initialAmount);
  const [isMax, setIsMax] = useState(false);
  const maxQlp = limits?.max_qlp_amount;
  const v = computeMaxMintShares({
    sharePrice: price,
    poolInfo: info,
    isOperator,
    availableCollateral: collateral,
    maxQlpAmount: maxQlp === undefined || maxQlp === null ? null : maxQlp,
    principal: holding.principal,
    poolAccountType: record.account_type,
  });
  const available = price ? v * price : 0;
  const value = Number(amount);
  const over = Math.round(value * 100) > Math.round(available * 100);
  const below = value > 0 && value < MIN_POOL_DEPOSIT;
  const isQlp = record.account_type === AccountType.QuorlinPublic;
  const cooldown = useCooldownMs();
  const capacity = capacityUsed(info);
  const once = useSingleFlight();
  const mint = useMutation(
    {
      mutationFn: () =>
        sendMintShares({
          accountIndex: currentAccount(),
          publicPoolIndex: pool,
          shareAmount: String(Math.min(v, Math.floor(value / (price as number)))),
        }),
      onSuccess: () => {
        toast.success(t('public_pool_deposit_toasts_success'));
        refreshPoolsLater();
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
  if (info?.status === PublicPoolStatus.Frozen) return <p className="q-fg-secondary">{t('public_pool_frozen_description')}</p>;
  return (
    <div className="q-pool-form" data-testid="pool-deposit-form">
      <PoolAmountField
        value={amount}
        onChange={setAmount}
        onMax={() => {
          setAmount(floor2(available).toFixed(2));
          setIsMax(true);
        }}
        maxMarked={isMax}
        onMaxMarkEnd={() => setIsMax(false)}
        testId="pool-deposit-amount"
      />
      {over && <p className="q-fg-danger">{t('insufficient_funds')}</p>}
      {below && <p className="q-fg-danger">{t('min_deposit_usd', { amount: MIN_POOL_DEPOSIT })}</p>}
      {capacity && (
        <>
          <Row label={t('capacity_used')} value={`${(capacity.used * 100).toFixed(2)}%`} testId="pool-capacity-used" />
          {capacity.atMinimum && <p className="q-fg-danger">{t('operator_share_rate_too_low')}</p>}
        </>
      )}
      {isQlp && collateral !== null && <Row label={t('available_balance_title')} value={money(collateral)} />}
      <Row label={t('available_to_deposit')} value={money(available)} testId="pool-available-to-deposit" />
      {isQlp && maxQlp !== undefined && maxQlp !== null && (
        <div className="q-pool-row">
          <span className="q-fg-secondary">{t('max_deposit_limit')}</span>
          {/* The limit grows with the stake, so it leads to where the stake is raised. */}
          <Tooltip
            title={t('public_pool_staking_deposit_rule_user', {
              defaultValue: 'Deposit limit: {{maxQLPAmount}}. Stake more QRN to increase your limit.',
              maxQLPAmount: money(maxQlp),
            })}
          >
            <Link to="/staking" className="q-pool-link" data-testid="pool-max-deposit-limit">
              {formatCurrency(maxQlp, true, 2, true)}
            </Link>
          </Tooltip>
        </div>
      )}
      {isQlp && cooldown > 0 && <p className="q-pool-warning">{t('qlp_deposit_pending_notice', { duration: formatDuration(cooldown) })}</p>}
      <p className="q-pool-warning">{t('public_pool_disclaimer')}</p>
      <ActionButtonBlocker>
        <Button
          variant="primary"
          text={t('deposit')}
          dataTestId="pool-deposit-submit"
          disabled={!amount || value <= 0 || over || below}
          isLoading={mint.isPending || price === null}
          onClick={() =>
            once((done) => {
              analytics.track(EVENTS.PUBLIC_POOL_DEPOSIT_BUTTON_SUBMITTED, { amount: value, availableToDeposit: available, isQLP: isQlp });
              mint.mutate(undefined, { onSettled: done });
            })
          }
        />
      </ActionButtonBlocker>
    </div>
  );
}

export function PublicPoolWithdrawForm({ pool, record, onDone }: FormProps) {
  const { t } = useTranslation();
  const info = usePoolInfo(pool, record);
  const price = usePoolPrice(pool, record, info);
  const holding = usePoolHolding(pool);
  const isOperator = useIsPoolOperator(record);
  const [amount, setAmount] = useState('');
  const [isMax, setIsMax] = useState(false);
  const v = computeMaxBurnShares({ sharePrice: price, poolInfo: info, ownShares: holding.shares, isOperator });
  const available = price ? v * price : 0;
  const small = isSmallHolding(available);
  const poolBalance = useAppStore((s) => selectAvailablePublicPoolBalance(s, { accountIndex: pool }) ?? 0);
  const cooldown = useCooldownMs();
  const waitMs = record.account_type === AccountType.QuorlinPublic ? cooldownLeftMs(holding.entry, cooldown, Date.now()) : 0;
  const maxAmount = Math.min(available, poolBalance);
  const value = Number(amount);
  const over = !isMax && Math.round(value * 100) > Math.round(available * 100);
  const below = Math.round(value * 100) < 500;
  const trackWithdraw = (sent: number) =>
    analytics.track(EVENTS.PUBLIC_POOL_WITHDRAW_BUTTON_SUBMITTED, {
      amount: sent,
      availableToWithdraw: available,
      poolAvailableBalance: poolBalance,
    });
  const once = useSingleFlight();
  const burn = useMutation(
    {
      mutationFn: (shares: number) =>
        sendBurnShares({ accountIndex: currentAccount(), publicPoolIndex: pool, shareAmount: String(shares) }),
      onSuccess: () => {
        toast.success(t('public_pool_withdraw_toasts_success'));
        refreshPoolsLater();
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
    <div className="q-pool-form" data-testid="pool-withdraw-form">
      {waitMs > 0 && <p className="q-pool-warning">{t('qlp_withdraw_pending_notice', { duration: formatDuration(waitMs) })}</p>}
      {small ? (
        <Button
          variant="danger"
          text={t('withdraw_all', 'Withdraw All')}
          dataTestId="pool-withdraw-all"
          disabled={v === 0 || waitMs > 0}
          isLoading={burn.isPending}
          onClick={() =>
            once((done) => {
              trackWithdraw(available);
              burn.mutate(Math.min(v, holding.shares), { onSettled: done });
            })
          }
        />
      ) : (
        <>
          <PoolAmountField
            value={amount}
            onChange={(x) => {
              setAmount(x);
              setIsMax(false);
            }}
            onMax={() => {
              setAmount(floor2(maxAmount).toFixed(2));
              setIsMax(true);
            }}
            maxMarked={isMax}
            testId="pool-withdraw-amount"
          />
          {over && <p className="q-fg-danger">{t('insufficient_funds')}</p>}
          <Row
            label={t('available_to_withdraw')}
            value={money(available)}
            testId="pool-available-to-withdraw"
            explanation={v < holding.shares ? withdrawLimitText(t, available, info?.min_operator_share_rate) : undefined}
          />
          <Row label={t('min_withdraw_amount')} value={money(5)} />
          <Button
            variant="danger"
            text={t('withdraw')}
            dataTestId="pool-withdraw-submit"
            disabled={!amount || below || over || waitMs > 0}
            isLoading={burn.isPending || price === null}
            onClick={() => {
              if (price === null) return;
              const shares =
                isMax && poolBalance < available
                  ? Math.min(Math.floor(maxAmount / price), v)
                  : burnSharesFor({ amount: value, price, maxShares: v, available, isMax });
              once((done) => {
                trackWithdraw(value);
                burn.mutate(shares, { onSettled: done });
              });
            }}
          />
          {poolBalance < available && <p className="q-fg-danger">{t('public_pool_too_much_equity', { amount: money(poolBalance) })}</p>}
        </>
      )}
    </div>
  );
}
