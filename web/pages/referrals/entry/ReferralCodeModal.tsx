// The entry dialog of a visitor who came through a referral link: registers the code once an
// account exists; the code is gone once used or dismissed.
import '../referrals.css';
import { memberOf } from '../../../core/memberOf';
import { useMutation } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { readErrorBody, referralApi } from '../../../api';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { Button, Icon, Input, ResponsiveModal, toast, toastApiError } from '../../../app/ui';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { clearReferralCode, readReferralCode } from '../../../core/storage/accessors';
import { useAppStore } from '../../../core/store';
import { referralUseSignature } from './referralUseRequest';

/** Refusals after which the form asks for a contact again before another try. */
const RETRY_CODES = new Set([29404, 41002, 41003]);

type Step = 'view' | 'submit_attempt';

/** Forgets the code: storage and every query parameter of the page address. */
function forgetReferralCode() {
  clearReferralCode();
  const url = new URL(window.location.href);
  if (url.search) window.history.replaceState(window.history.state, '', url.pathname + url.hash);
}

async function refusalBody(error: unknown): Promise<{ code: number; message?: string } | unknown> {
  try {
    return await readErrorBody(error);
  } catch {
    return error;
  }
}

export function ReferralCodeEntry() {
  const { t } = useTranslation();
  const storedAddress = useAppStore((s) => s.l1Address);
  const [referralCode, setReferralCode] = useState(() => readReferralCode() ?? '');
  const [telegram, setTelegram] = useState('');
  const [discord, setDiscord] = useState('');
  const [x, setX] = useState('');
  const [address, setAddress] = useState(storedAddress);
  const [step, setStep] = useState<Step>('view');
  useEffect(() => {
    if (storedAddress) setAddress(storedAddress);
  }, [storedAddress]);

  const hasSocial = Boolean(telegram || discord || x);
  const warning = !hasSocial && step !== 'view';
  const once = useSingleFlight();
  const submit = useMutation({
    mutationFn: async () => {
      const signature = referralUseSignature(address, referralCode);
      return referralApi.referralUse({ l1_address: address, referral_code: referralCode, discord, telegram, x, signature });
    },
    onSuccess: () => {
      forgetReferralCode();
      toast.success(t('toasts_success'));
      analytics.track(ANALYTICS_EVENTS.INVITE_CODE_USED, { referralCode, discord, telegram, x });
      useAppStore.setState({ showReferralModal: false });
    },
    onError: async (error) => {
      const body = await refusalBody(error);
      const code = memberOf(body, 'code');
      if (typeof code === 'number' && RETRY_CODES.has(code)) setStep('submit_attempt');
      void toastApiError(body);
    },
  });

  const onSubmit = () => {
    if (!hasSocial) {
      if (step === 'view') setStep('submit_attempt');
      return;
    }
    if (referralCode) once((done) => submit.mutate(undefined, { onSettled: done }));
  };

  return (
    <form
      className="q-referral-entry"
      data-testid="referral-entry"
      onSubmit={(e) => {
        e.preventDefault();
        onSubmit();
      }}
    >
      <Input
        label={t('referral_code')}
        placeholder={t('referral_code')}
        value={referralCode}
        data-testid="referral-entry-code"
        onChange={(e) => setReferralCode(e.target.value)}
      />
      <Input label={t('telegram')} value={telegram} data-testid="referral-entry-telegram" onChange={(e) => setTelegram(e.target.value)} />
      <Input label={t('discord')} value={discord} data-testid="referral-entry-discord" onChange={(e) => setDiscord(e.target.value)} />
      <Input label="X" placeholder="X" value={x} data-testid="referral-entry-x" onChange={(e) => setX(e.target.value)} />
      <Input label={t('address')} value={address} disabled data-testid="referral-entry-address" readOnly />
      {warning && (
        <p className="q-referral-warning" role="alert">
          <Icon icon="warning" className="q-size-16" />
          {t('referral_missing_socials_error')}
        </p>
      )}
      <Button
        text={t('submit')}
        className="q-referral-submit"
        dataTestId="referral-entry-submit"
        onClick={onSubmit}
        disabled={!address || warning}
        isLoading={submit.isPending}
      />
    </form>
  );
}

/** The entry dialog, loaded the first time the watcher opens it. */
export function ReferralCodeModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showReferralModal);

  return (
    <ResponsiveModal
      open={open}
      title={t('ref_code_modal_title')}
      dataTestId="referral-code-modal"
      onOpenChange={(next) => {
        if (next) return;
        useAppStore.setState({ showReferralModal: false });
        forgetReferralCode();
      }}
    >
      {open && <ReferralCodeEntry />}
    </ResponsiveModal>
  );
}
