// Opening a public pool: name, description, first deposit and terms, sent as one create transaction.
import { useMutation } from '@tanstack/react-query';
import { memberOf } from '../../core/memberOf';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { TFunction } from 'i18next';
import { useNavigate } from 'react-router';
import { Button } from '../../app/ui/Button';
import { Input } from '../../app/ui/Input';
import { InfoTooltip } from '../../app/ui/Tooltip';
import { SocialLinks } from '../../app/ui/Frames';
import { openExternalLink } from '../../app/desktop/openExternalLink';
import { analytics, EVENTS } from '../../app/analytics';
import { useAccountDeciding, useAccountExists, useIsGeoRestricted } from '../../app/session/useAccountExistence';
import { PRODUCT_LINKS } from '../../core/constants/productLinks';
import { ResponsiveModal } from '../../app/ui/Modal';
import { toast } from '../../app/ui/toast';
import { toastApiError } from '../../app/ui/toastApiError';
import { useSingleFlight } from '../../app/ui/useSingleFlight';
import { queryClient } from '../../core/queryClient';
import { apiRegistry } from '../../core/init/apiRegistry';
import { delay } from '../../core/delay';
import { useAppStore } from '../../core/store/appStore';
import { useAvailableCollateral } from '../../stream/pools/equity';
import { MAX_OPERATOR_FEE_PERCENT, MIN_OPERATOR_SHARE_PERCENT } from '../../trading/pools/shareLimits';
import { useAccountLimits, useCurrentAccountRecord, useL1Accounts } from '../../stream/queries/accountQueries';
import { useVerifyAccount } from '../../app/session/useIsRegistered';
import { saveAccountMetadata } from '../../tx/builders/accountMetadata';
import { sendCreatePublicPool } from '../../tx/builders/sendAccountTxs';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { clampPercentText, initialSharesWire, minOperatorShareWire, operatorFeeWire } from '../../trading/pools/poolForms';
import { currentAccount, decimalInput, floor2, MIN_POOL_CREATION_DEPOSIT, money } from './poolData';

const LISTING_POLL_MS = 3_000;

export function PercentField(props: {
  label: string;
  explanation?: string;
  value: string;
  cap: number;
  onChange: (v: string) => void;
  testId: string;
}) {
  return (
    <Input
      label={
        <span className="q-pool-row-label">
          {props.label}
          {props.explanation && <InfoTooltip explanation={props.explanation} triggerIconClassName="q-fg-secondary" />}
        </span>
      }
      aria-label={props.label}
      placeholder="0"
      inputMode="decimal"
      value={props.value}
      data-testid={props.testId}
      rightSlot={<span className="q-fg-secondary">%</span>}
      onChange={(e) => {
        const v = clampPercentText(e.target.value.replace(',', '.'), props.cap);
        if (v !== null) props.onChange(v);
      }}
    />
  );
}

/**
 * The pool exists once its transaction is confirmed, so this reads until the wallet's accounts
 * list it: giving up would report a failure and invite a second pool with a second deposit.
 */
export async function waitForListing(address: string, index: number, wait: (ms: number) => Promise<void> = delay) {
  for (;;) {
    const response = await apiRegistry.accountApi.account({ by: 'l1_address', value: address }).catch(() => null);
    const accounts = response?.accounts ?? [];
    if (accounts.some((a) => a.index === index)) {
      queryClient.setQueryData(['account', { by: 'l1_address', value: address }], accounts);
      await queryClient.invalidateQueries({ queryKey: ['account'] });
      return;
    }
    await wait(LISTING_POLL_MS);
  }
}

/** The terms' explanations, shared by the create and edit dialogs and the pool page. */
export const operatorFeeExplanation = (t: TFunction) =>
  t('operator_fee_description', "The share of the pool's profits that goes to its operator.");
export const minimumOperatorShareExplanation = (t: TFunction) =>
  t('minimum_operator_share_description', "The smallest part of the pool's shares that the operator must keep.");

/** The VIP chat, opened with the wallet so that the team sees who asks for pool creation. */
export function vipChatAddress(link: string, wallet: string): string {
  const url = new URL(link);
  url.searchParams.set('start', `pool-${wallet}`);
  return url.toString();
}

function CreatePoolAccessRequest({ onDone }: { onDone: () => void }) {
  const { t } = useTranslation();
  const wallet = useAppStore((s) => String(s.l1Address ?? ''));
  const link = PRODUCT_LINKS.vipChat;
  return (
    <div className="q-pool-form" data-testid="create-pool-access">
      <p className="q-fg-secondary">{t('create_pool_access_modal_description')}</p>
      {link && (
        <Button
          variant="primary"
          text={t('create_pool_access_modal_cta', 'Reach us on Telegram')}
          dataTestId="create-pool-access-cta"
          onClick={() => {
            analytics.track(EVENTS.PUBLIC_POOL_CREATE_TELEGRAM_BUTTON_CLICKED);
            openExternalLink(vipChatAddress(link, wallet));
            onDone();
          }}
        />
      )}
      <SocialLinks className="q-pool-socials" />
    </div>
  );
}

export function CreatePublicPoolModalContent({ onDone }: { onDone: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { data: limits } = useAccountLimits();
  const collateral = useAvailableCollateral() ?? 0;
  const [name, setName] = useState('');
  const [description, setDescription] = useState('');
  const [deposit, setDeposit] = useState('');
  const [fee, setFee] = useState('10');
  const [share, setShare] = useState('5');
  const once = useSingleFlight();
  const create = useMutation(
    {
      mutationFn: async () => {
        const master = currentAccount();
        const record = await sendCreatePublicPool({
          accountIndex: master,
          operatorFee: operatorFeeWire(fee),
          initialTotalShares: initialSharesWire(deposit),
          minOperatorShareRate: minOperatorShareWire(share),
        });
        const index = Number(memberOf(JSON.parse(record.event_info ?? '{}'), 'a'));
        if (!Number.isInteger(index) || index <= 0) throw new Error('public_pool_index_missing');
        await saveAccountMetadata({ targetAccountIndex: index, masterAccountIndex: master, name, description });
        await waitForListing(String(useAppStore.getState().l1Address), index);
        return index;
      },
      onSuccess: (index) => {
        navigate(`/public-pools/${index}`);
        toast.success(t('public_pool_create_toasts_success'));
        onDone();
      },
      onError: (e) => void toastApiError(e),
    },
    queryClient,
  );
  if (limits && !limits.can_create_public_pool) return <CreatePoolAccessRequest onDone={onDone} />;
  const value = Number(deposit);
  const trimmed = name.trim();
  const over = value > collateral;
  const below = value > 0 && value < MIN_POOL_CREATION_DEPOSIT;
  const shareLow = Number(share || 0) < MIN_OPERATOR_SHARE_PERCENT;
  const invalid = !deposit || !Number.isFinite(value) || value < MIN_POOL_CREATION_DEPOSIT || over || trimmed.length < 3 || shareLow;
  return (
    <div className="q-pool-form" data-testid="create-pool-form">
      <Input
        label={t('name_public_pool')}
        placeholder={t('public_pool_name', 'Public Pool Name')}
        value={name}
        autoFocus
        data-testid="create-pool-name"
        onChange={(e) => setName(e.target.value)}
      />
      {trimmed.length > 0 && trimmed.length < 3 && <p className="q-fg-danger">{t('public_pool_min_letters')}</p>}
      <Input
        label={t('public_pool_description')}
        placeholder={t('public_pool_description_title')}
        value={description}
        data-testid="create-pool-description"
        onChange={(e) => setDescription(e.target.value)}
      />
      <Input
        label={t('create_public_pool_min_deposit', { amount: '$1,000' })}
        placeholder="0.00"
        inputMode="decimal"
        value={deposit}
        data-testid="create-pool-deposit"
        onChange={(e) => {
          const v = decimalInput(e.target.value, 2);
          if (v !== null) setDeposit(v);
        }}
        rightSlot={
          <button type="button" className="q-pool-max" aria-label={t('max')} onClick={() => setDeposit(floor2(collateral).toFixed(2))}>
            {t('max')}
          </button>
        }
      />
      <div className="q-pool-row">
        <span className="q-fg-secondary">{t('available_to_deposit')}</span>
        <span>{money(collateral)}</span>
      </div>
      {!create.isPending && over && <p className="q-fg-danger">{t('insufficient_funds')}</p>}
      {!create.isPending && below && (
        <p className="q-fg-danger" data-testid="create-pool-min-deposit">
          {t('min_deposit_usd', { amount: '1,000' })}
        </p>
      )}
      <PercentField
        label={t('operator_fee')}
        explanation={operatorFeeExplanation(t)}
        value={fee}
        cap={MAX_OPERATOR_FEE_PERCENT}
        onChange={setFee}
        testId="create-pool-fee"
      />
      <PercentField
        label={t('minimum_operator_share')}
        explanation={minimumOperatorShareExplanation(t)}
        value={share}
        cap={100}
        onChange={setShare}
        testId="create-pool-share"
      />
      {shareLow && <p className="q-fg-danger">{t('min_operator_share_description', { amount: MIN_OPERATOR_SHARE_PERCENT })}</p>}
      <p className="q-pool-note">{t('public_pool_will_be_premium_tier_warning')}</p>
      <Button
        variant="primary"
        text={t('create_public_pool')}
        dataTestId="create-pool-submit"
        disabled={invalid}
        isLoading={create.isPending}
        onClick={() => once((done) => create.mutate(undefined, { onSettled: done }))}
      />
    </div>
  );
}

/** The list's action: create from a main account, switch to it from a sub-account, else sign in first. */
export function CreatePublicPoolButton() {
  const { t } = useTranslation();
  const record = useCurrentAccountRecord();
  const limits = useAccountLimits();
  const { data: accounts } = useL1Accounts();
  const verify = useVerifyAccount();
  const restricted = useIsGeoRestricted();
  const deciding = useAccountDeciding();
  const exists = useAccountExists();
  const [open, setOpen] = useState(false);
  if (restricted || !record || deciding || limits.isLoading) return null;
  if (!exists)
    return (
      <Button
        variant="neutral"
        size="sm"
        text={t('authenticate')}
        dataTestId="create-pool-authenticate"
        onClick={() => useAppStore.setState({ showOnboarding: true })}
      />
    );
  if (record.account_type !== AccountType.Main) {
    const main = accounts?.find((a) => a.account_type === AccountType.Main);
    return (
      <Button
        variant="neutral"
        size="sm"
        text={t('switch')}
        tooltip={t('switch_create_pp')}
        dataTestId="create-pool-switch"
        disabled={!main}
        isLoading={verify.isPending}
        onClick={() => main && verify.mutate(main, { onSuccess: () => analytics.track(EVENTS.SUB_ACCOUNT_SWITCHED) })}
      />
    );
  }
  return (
    <>
      <Button variant="primary" size="sm" text={t('create_public_pool')} dataTestId="create-pool-open" onClick={() => setOpen(true)} />
      <ResponsiveModal open={open} onOpenChange={setOpen} title={t('create_public_pool_modal_title')} dataTestId="create-pool-modal">
        {open && <CreatePublicPoolModalContent onDone={() => setOpen(false)} />}
      </ResponsiveModal>
    </>
  );
}
