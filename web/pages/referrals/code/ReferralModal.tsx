// The invite modal: the code and link to copy, a custom code (once), the referrals page, sharing.
import '../referrals.css';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { Button, Icon, Input, ResponsiveModal, TextButton, toast, toastApiError, useReferralPoints } from '../../../app/ui';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { useAppStore } from '../../../core/store';
import { buildReferralLink } from './referralLink';
import { useReferralInfo, useUpdateReferralCode } from './referralQueries';
import { useReferralCopy, useReferralShare, type ReferralPointTotals } from './referralSharing';

const CUSTOM_CODE_MAX_LENGTH = 14;
const CUSTOM_CODE_MIN_LENGTH = 4;

/** The point totals the referral analytics carry; 0 while unknown. */
export function useReferralPointTotals(): ReferralPointTotals {
  const points = useReferralPoints().data;
  return {
    userTotalRefPoints: points?.user_total_referral_reward_points || 0,
    userWeekRefPoints: points?.user_last_week_referral_reward_points || 0,
  };
}

function CopyRow({ label, value, testId, onCopy }: { label: string; value: string; testId: string; onCopy: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="q-referral-row">
      <span className="q-referral-label">{label}</span>
      <div className="q-referral-value">
        <span data-testid={testId}>{value}</span>
        <button type="button" className="q-referral-copy" aria-label={`${t('copy_to_clipboard')}: ${label}`} onClick={onCopy}>
          <Icon icon="copy" className="q-size-16" />
        </button>
      </div>
    </div>
  );
}

/** Upper-cased, at most 14 characters; the field a custom code is typed into. */
export function CustomCodeInput({ value, onChange, placeholder }: { value: string; onChange: (v: string) => void; placeholder?: string }) {
  const { t } = useTranslation();
  return (
    <Input
      value={value}
      aria-label={t('custom_referral_code')}
      placeholder={placeholder}
      data-testid="custom-referral-code-input"
      maxLength={CUSTOM_CODE_MAX_LENGTH}
      minLength={CUSTOM_CODE_MIN_LENGTH}
      onChange={(e) => onChange(e.target.value.toUpperCase().slice(0, CUSTOM_CODE_MAX_LENGTH))}
    />
  );
}

/** Saves a custom code: whitespace removed, upper-cased; the input empties on success. */
export function useSaveCustomCode(points: ReferralPointTotals) {
  const { t } = useTranslation();
  const update = useUpdateReferralCode();
  // The code can be changed once: a second save of a burst would be refused.
  const once = useSingleFlight();
  const save = (typed: string, clear: () => void) => {
    const code = typed.replace(/\s/g, '').toUpperCase();
    if (!code) return;
    once((done) =>
      update.mutate(code, {
        onSuccess: () => {
          analytics.track(ANALYTICS_EVENTS.INVITE_CODE_UPDATED, { ...points, referralCode: code });
          toast.success(t('referral_code_updated_successfully'));
          clear();
        },
        onError: (error) => void toastApiError(error),
        onSettled: done,
      }),
    );
  };
  return { save, isPending: update.isPending };
}

export function ReferralInfoContent() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const code = useReferralInfo().data?.referral_code;
  const points = useReferralPointTotals();
  const { handleCopy } = useReferralCopy();
  const { handleShare } = useReferralShare();
  const { save, isPending } = useSaveCustomCode(points);
  const [typed, setTyped] = useState('');
  const [touched, setTouched] = useState(false);
  if (!code) return null;
  const link = buildReferralLink(code);
  return (
    <div className="q-referral-info" data-testid="referral-info">
      <CopyRow
        label={t('referral_code')}
        value={code}
        testId="referral-code"
        onCopy={() => void handleCopy(code, points).then(() => toast.success(t('referral_code_copied')))}
      />
      <CopyRow
        label={t('referral_link')}
        value={link}
        testId="referral-link"
        onCopy={() => void handleCopy(link, points).then(() => toast.success(t('referral_link_copied')))}
      />
      <div className="q-referral-row">
        <span className="q-referral-label">{t('custom_referral_code')}</span>
        <div className="q-referral-custom">
          <CustomCodeInput
            value={typed}
            placeholder={code}
            onChange={(v) => {
              setTyped(v);
              setTouched(true);
            }}
          />
          <Button
            size="sm"
            text={t('save')}
            disabled={isPending}
            dataTestId="custom-referral-code-save"
            onClick={() => save(typed, () => setTyped(''))}
          />
        </div>
      </div>
      <TextButton
        text={t('view_referrals')}
        onClick={() => {
          analytics.track(ANALYTICS_EVENTS.VIEW_REFERRALS_CLICKED);
          useAppStore.setState({ showReferralInfo: false });
          navigate('/referrals');
        }}
      />
      {touched && <p className="q-referral-notice">{t('custom_referral_code_warning')}</p>}
      <div className="q-referral-share">
        <Button
          variant="secondary"
          startIcon="telegram"
          text={t('share_on_telegram')}
          onClick={() => handleShare('telegram', code, points)}
        />
        <Button variant="secondary" startIcon="twitter" text={t('share_on_x')} onClick={() => handleShare('twitter', code, points)} />
      </div>
    </div>
  );
}

export function ReferralModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showReferralInfo);
  const exists = Boolean(useReferralInfo().data?.referral_code);
  return (
    <ResponsiveModal
      open={open}
      className="q-referral-modal"
      dataTestId="referral-modal"
      title={t(exists ? 'invite_to_quorlin' : 'referral_create_code')}
      onOpenChange={(next) => {
        if (next) return;
        analytics.track(ANALYTICS_EVENTS.INVITE_MODAL_CLOSED);
        useAppStore.setState({ showReferralInfo: false });
      }}
    >
      <ReferralInfoContent />
    </ResponsiveModal>
  );
}
