import { useMutation } from '@tanstack/react-query';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppStore } from '../../../core/store';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { useIsGeoRestricted } from '../../../app/session/useAccountExistence';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useCurrentAccountRecord } from '../../../stream/queries/accountQueries';
import { createSubAccount } from './createSubAccount';
import { nameIsValid, nameToSend } from './nameRules';
import { SubAccountNameField } from './SubAccountNameField';

/** Mounted once by the root; opened by the store flag `showCreateSubAccount`. */
export function CreateSubAccountModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showCreateSubAccount);
  const record = useCurrentAccountRecord();
  const restricted = useIsGeoRestricted();
  const [name, setName] = useState('');
  const create = useMutation({ mutationFn: (p: { masterIndex: number; l1Address: string; name: string }) => createSubAccount(p) });
  const once = useSingleFlight();
  if (!record || restricted) return null;

  const close = () => {
    setName('');
    useAppStore.setState({ showCreateSubAccount: false });
  };
  const submit = () => {
    if (!nameIsValid(name)) return;
    const { accountIndex, l1Address } = useAppStore.getState();
    once((done) =>
      create.mutate(
        { masterIndex: accountIndex, l1Address, name: nameToSend(name) },
        {
          onSuccess: () => {
            toast.success(t('sub_account_created'));
            analytics.track(EVENTS.SUB_ACCOUNT_CREATED);
          },
          onError: (error) => void toastApiError(error),
          onSettled: () => {
            done();
            close();
          },
        },
      ),
    );
  };
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && !create.isPending && close()}
      preventClose={create.isPending}
      title={t('create_sub_account')}
      dataTestId="create-sub-account-modal"
    >
      <div className="qa-stack">
        <SubAccountNameField label={t('enter_sub_acc_name')} value={name} onChange={setName} placeholder={t('sub_acc_name_placeholder')} />
        <Button
          text={t('submit')}
          disabled={!nameIsValid(name)}
          isLoading={create.isPending}
          onClick={submit}
          dataTestId="create-sub-account-submit"
        />
      </div>
    </ResponsiveModal>
  );
}
