import { useMutation } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { queryClient } from '../../../core/queryClient';
import { analytics, EVENTS } from '../../../app/analytics';
import { Button } from '../../../app/ui/Button';
import { useCanTrade } from '../../../app/session/useAccountExistence';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { saveAccountMetadata } from '../../../tx';
import { useMainAccount } from '../../../stream/queries/accountQueries';
import { nameIsValid, nameToSend } from './nameRules';
import { SubAccountNameField } from './SubAccountNameField';

/** The edit button in a sub-account's name cell and its dialog. */
export function SubAccountRename({ accountIndex, storedName }: { accountIndex: number; storedName: string }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const main = useMainAccount();
  const [open, setOpen] = useState(false);
  const [name, setName] = useState(storedName);
  useEffect(() => setName(storedName), [storedName]);
  const rename = useMutation({
    mutationFn: (text: string) =>
      saveAccountMetadata({
        targetAccountIndex: accountIndex,
        masterAccountIndex: Number(main?.index ?? main?.account_index),
        name: text,
        description: '',
      }),
  });
  const once = useSingleFlight();
  if (!canTrade) return null;
  const confirm = () => {
    if (!nameIsValid(name)) return;
    once((done) =>
      rename.mutate(nameToSend(name), {
        onSuccess: () => {
          void queryClient.invalidateQueries({ queryKey: ['accountMetadata'] });
          toast.success(t('sub_account_renamed'));
          analytics.track(EVENTS.SUB_ACCOUNT_RENAMED);
        },
        onError: (error) => void toastApiError(error),
        onSettled: () => {
          done();
          setOpen(false);
        },
      }),
    );
  };
  return (
    <>
      <button
        type="button"
        className="qa-icon"
        aria-label={t('sub_accounts_modal_title')}
        data-testid={`rename-sub-account-${accountIndex}`}
        onClick={() => setOpen(true)}
      >
        ✎
      </button>
      <ResponsiveModal
        open={open}
        onOpenChange={(next) => !next && !rename.isPending && setOpen(false)}
        title={t('sub_accounts_modal_title')}
        dataTestId="rename-sub-account-modal"
      >
        <div className="qa-stack">
          <SubAccountNameField label={t('name')} value={name} onChange={setName} />
          <Button
            text={t('confirm')}
            disabled={!nameIsValid(name)}
            isLoading={rename.isPending}
            onClick={confirm}
            dataTestId="rename-sub-account-confirm"
          />
        </div>
      </ResponsiveModal>
    </>
  );
}
