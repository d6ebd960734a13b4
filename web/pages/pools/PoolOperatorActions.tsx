// The operator's actions on its pool: edit the terms and names, freeze it.
import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../app/ui/Button';
import { Input } from '../../app/ui/Input';
import { ResponsiveModal } from '../../app/ui/Modal';
import { toast } from '../../app/ui/toast';
import { toastApiError } from '../../app/ui/toastApiError';
import { useSingleFlight } from '../../app/ui/useSingleFlight';
import { queryClient } from '../../core/queryClient';
import type { Account } from '../../api/models';
import { MAX_OPERATOR_FEE_PERCENT, MIN_OPERATOR_SHARE_PERCENT } from '../../trading/pools/shareLimits';
import type { PoolInfo } from '../../core/store/types';
import { saveAccountMetadata } from '../../tx/builders/accountMetadata';
import { sendUpdatePublicPool } from '../../tx/builders/sendAccountTxs';
import { PublicPoolStatus } from '../../trading/orderModel/enums';
import { minOperatorShareWire, operatorFeeWire } from '../../trading/pools/poolForms';
import { minimumOperatorShareExplanation, operatorFeeExplanation, PercentField } from './CreatePublicPoolModal';
import { currentAccount } from './poolData';
import { analytics, EVENTS } from '../../app/analytics';
import { useVerifyAccount } from '../../app/session/useIsRegistered';
import { useAppStore } from '../../core/store/appStore';
import {
  findPublicPoolAccount,
  useAccountExists,
  useCurrentAccountRecord,
  useL1Accounts,
  useMainAccount,
} from '../../stream/queries/accountQueries';
import { AccountType } from '../../trading/orderModel/accountEnums';

const refreshPools = () => queryClient.invalidateQueries({ queryKey: ['publicPools'] });

function EditPublicPoolModal({ pool, record, info, onClose }: { pool: number; record: Account; info: PoolInfo; onClose: () => void }) {
  const { t } = useTranslation();
  const startFee = String(info.operator_fee ?? 0);
  const startShare = String(info.min_operator_share_rate ?? 0);
  const [name, setName] = useState(String(record.name ?? ''));
  const [description, setDescription] = useState(String(record.description ?? ''));
  const [fee, setFee] = useState(startFee);
  const [share, setShare] = useState(startShare);
  const termsChanged = Number(fee) !== Number(startFee) || Number(share) !== Number(startShare);
  const namesChanged = name !== String(record.name ?? '') || description !== String(record.description ?? '');
  const raised = Number(fee) > Number(startFee);
  const shareLow = Number(share) < MIN_OPERATOR_SHARE_PERCENT;
  const once = useSingleFlight();
  const save = useMutation(
    {
      mutationFn: async () => {
        const account = currentAccount();
        if (termsChanged)
          await sendUpdatePublicPool({
            accountIndex: account,
            publicPoolIndex: pool,
            status: info.status ?? 0,
            operatorFee: operatorFeeWire(fee),
            minOperatorShareRate: minOperatorShareWire(share),
          });
        if (namesChanged) await saveAccountMetadata({ targetAccountIndex: pool, masterAccountIndex: account, name, description });
      },
      onSuccess: () => {
        void refreshPools();
        toast.success(t('public_pool_edit_toasts_success'));
      },
      onError: (e) => void toastApiError(e),
      onSettled: onClose,
    },
    queryClient,
  );
  return (
    <ResponsiveModal open onOpenChange={(o) => !o && onClose()} title={t('public_pool_edit_modal_title')} dataTestId="edit-pool-modal">
      <div className="q-pool-form">
        <Input
          label={t('public_pool_edit_inputs_name_label')}
          placeholder={t('public_pool_edit_inputs_name_placeholder')}
          value={name}
          data-testid="edit-pool-name"
          onChange={(e) => setName(e.target.value)}
        />
        <label className="q-pool-textarea">
          <span>{t('public_pool_edit_inputs_description_label')}</span>
          <textarea
            placeholder={t('public_pool_edit_inputs_description_placeholder')}
            value={description}
            data-testid="edit-pool-description"
            onChange={(e) => setDescription(e.target.value)}
          />
        </label>
        <PercentField
          label={t('operator_fee')}
          explanation={operatorFeeExplanation(t)}
          value={fee}
          cap={MAX_OPERATOR_FEE_PERCENT}
          onChange={setFee}
          testId="edit-pool-fee"
        />
        <PercentField
          label={t('minimum_operator_share')}
          explanation={minimumOperatorShareExplanation(t)}
          value={share}
          cap={100}
          onChange={setShare}
          testId="edit-pool-share"
        />
        {Number(share) > 0 && shareLow && (
          <p className="q-fg-danger">{t('min_operator_share_description', { amount: MIN_OPERATOR_SHARE_PERCENT })}</p>
        )}
        {raised && <p className="q-pool-warning">{t('operator_fee_decrease_warning')}</p>}
        <Button
          variant="primary"
          text={t('save')}
          dataTestId="edit-pool-save"
          isLoading={save.isPending}
          disabled={(!termsChanged && !namesChanged) || name.length < 3 || raised || shareLow}
          onClick={() => once((done) => save.mutate(undefined, { onSettled: done }))}
        />
      </div>
    </ResponsiveModal>
  );
}

function FreezePublicPoolModal({ pool, info, onClose }: { pool: number; info: PoolInfo; onClose: () => void }) {
  const { t } = useTranslation();
  const once = useSingleFlight();
  const freeze = useMutation(
    {
      mutationFn: () =>
        sendUpdatePublicPool({
          accountIndex: currentAccount(),
          publicPoolIndex: pool,
          status: PublicPoolStatus.Frozen,
          operatorFee: operatorFeeWire(String(info.operator_fee ?? 0)),
          minOperatorShareRate: minOperatorShareWire(String(info.min_operator_share_rate ?? 0)),
        }),
      onSuccess: () => {
        void refreshPools();
        toast.success(t('public_pool_freeze_toasts_success'));
      },
      onError: (e) => void toastApiError(e),
      onSettled: onClose,
    },
    queryClient,
  );
  return (
    <ResponsiveModal open onOpenChange={(o) => !o && onClose()} title={t('freeze_public_pool')} dataTestId="freeze-pool-modal">
      <div className="q-pool-form">
        <p className="q-pool-danger-banner">{t('public_pool_freeze_warning')}</p>
        <div className="q-pool-buttons">
          <Button variant="neutral" text={t('cancel')} onClick={onClose} />
          <Button
            variant="danger"
            text={t('freeze_public_pool')}
            dataTestId="freeze-pool-confirm"
            isLoading={freeze.isPending}
            onClick={() => once((done) => freeze.mutate(undefined, { onSettled: done }))}
          />
        </div>
      </div>
    </ResponsiveModal>
  );
}

export function PublicPoolOperatorActions({ pool, record, info }: { pool: number; record: Account; info: PoolInfo | undefined }) {
  const { t } = useTranslation();
  const { data: accounts } = useL1Accounts();
  const current = useCurrentAccountRecord();
  const main = useMainAccount();
  const exists = useAccountExists();
  const verify = useVerifyAccount();
  const [open, setOpen] = useState<'edit' | 'freeze' | null>(null);
  if (!findPublicPoolAccount(accounts, pool) || !current || !main) return null;
  // Only the main account operates the pool: from any other account the way in is switching back.
  if (current.account_type !== AccountType.Main)
    return (
      <Button
        variant="neutral"
        size="sm"
        text={t('switch')}
        tooltip={t('switch_edit_pp')}
        dataTestId="edit-pool-switch"
        isLoading={verify.isPending}
        onClick={() =>
          verify.mutate(
            {
              index: main.index ?? main.account_index,
              l1_address: String(main.l1_address ?? ''),
              account_trading_mode: main.account_trading_mode,
            },
            { onSuccess: () => analytics.track(EVENTS.SUB_ACCOUNT_SWITCHED) },
          )
        }
      />
    );
  if (!exists)
    return (
      <Button
        variant="neutral"
        size="sm"
        text={t('authenticate')}
        dataTestId="edit-pool-authenticate"
        onClick={() => useAppStore.setState({ showOnboarding: true })}
      />
    );
  return (
    <>
      <Button variant="neutral" size="sm" text={t('edit_public_pool')} dataTestId="edit-pool-open" onClick={() => setOpen('edit')} />
      {info && Number(info.status) !== PublicPoolStatus.Frozen && (
        <Button variant="danger" size="sm" text={t('freeze_pool')} dataTestId="freeze-pool-open" onClick={() => setOpen('freeze')} />
      )}
      {open === 'edit' && info && <EditPublicPoolModal pool={pool} record={record} info={info} onClose={() => setOpen(null)} />}
      {open === 'freeze' && info && <FreezePublicPoolModal pool={pool} info={info} onClose={() => setOpen(null)} />}
    </>
  );
}
