// A visitor who came through a referral link: the code waits with a standing toast until an
// account exists, then the entry dialog opens. Small and always mounted; the dialog loads apart.
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../../app/ui/toast';
import { getReferralCode } from '../../../core/environment';
import { useAppStore } from '../../../core/store';

const REFERRAL_LOGIN_TOAST_ID = 'referral_code_login_required';
const REFERRAL_MODAL_DELAY_MS = 1_000;

export function ReferralCodeWatcher() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showReferralModal);
  const exists = useAppStore((s) => s.accountExistence === 'Exists');

  useEffect(() => {
    const code = getReferralCode();
    if (!code) return;
    if (!exists) {
      toast.success(t('referral_code_login_required'), { id: REFERRAL_LOGIN_TOAST_ID, duration: Infinity });
      return;
    }
    if (open) return;
    toast.dismiss(REFERRAL_LOGIN_TOAST_ID);
    const timer = setTimeout(() => useAppStore.setState({ showReferralModal: true }), REFERRAL_MODAL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [open, exists, t]);

  return null;
}
