// "Customize": opens the custom-code dialog, creating the account's code first when it has none.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button, Icon, ResponsiveModal, toast } from '../../../app/ui';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { useAppStore } from '../../../core/store';
import { CustomCodeInput, useReferralPointTotals, useSaveCustomCode } from '../code/ReferralModal';
import { useCreateReferralCode, useReferralInfo } from '../code/referralQueries';
import { useReferralCopy } from '../code/referralSharing';

export function CustomReferralCodeForm() {
  const { t } = useTranslation();
  const code = useReferralInfo().data?.referral_code;
  const points = useReferralPointTotals();
  const { handleCopy } = useReferralCopy();
  const { save, isPending } = useSaveCustomCode(points);
  const [typed, setTyped] = useState('');
  if (!code) return null;
  return (
    <div className="q-referrals-form" data-testid="custom-referral-code-form">
      <span className="q-referral-label">{t('custom_referral_code')}</span>
      <CustomCodeInput value={typed} placeholder={code} onChange={setTyped} />
      <span className="q-referral-label">{t('referral_code')}</span>
      <div className="q-referral-value">
        <span data-testid="custom-form-current-code">{code}</span>
        <button
          type="button"
          className="q-referral-copy"
          aria-label={`${t('copy_to_clipboard')}: ${t('referral_code')}`}
          onClick={() => void handleCopy(code, points).then(() => toast.success(t('referral_code_copied')))}
        >
          <Icon icon="copy" className="q-size-16" />
        </button>
      </div>
      <Button
        text={t('save')}
        className="q-referrals-wide"
        dataTestId="custom-referral-code-save"
        isLoading={isPending}
        disabled={isPending || !typed.replace(/\s/g, '')}
        onClick={() => save(typed, () => setTyped(''))}
      />
      {typed && <p className="q-referral-notice">{t('custom_referral_code_warning')}</p>}
    </div>
  );
}

export function CustomizeReferralCodeButton() {
  const { t } = useTranslation();
  const info = useReferralInfo();
  const create = useCreateReferralCode();
  const once = useSingleFlight();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const [open, setOpen] = useState(false);
  const start = () => {
    if (info.data?.referral_code) setOpen(true);
    else once((done) => create.mutate(accountIndex, { onSuccess: () => setOpen(true), onSettled: done }));
  };
  return (
    <>
      <Button
        variant="secondary"
        size="sm"
        startIcon="edit"
        text={t('customize')}
        dataTestId="customize-referral-code"
        disabled={info.isLoading}
        isLoading={create.isPending}
        onClick={start}
      />
      <ResponsiveModal
        open={open}
        onOpenChange={setOpen}
        title={t('custom_referral_code')}
        className="q-referral-modal"
        dataTestId="custom-referral-code-modal"
      >
        <CustomReferralCodeForm />
      </ResponsiveModal>
    </>
  );
}
