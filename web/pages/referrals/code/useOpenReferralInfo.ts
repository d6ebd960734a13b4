import { useCallback } from 'react';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { analytics, ANALYTICS_EVENTS } from '../../../app/analytics';
import { useAppStore } from '../../../core/store';
import { useCreateReferralCode, useReferralInfo } from './referralQueries';

/** Opens the invite modal, creating the account's code first when it has none; a failed creation opens nothing. */
export function useOpenReferralInfo() {
  const info = useReferralInfo();
  const create = useCreateReferralCode();
  const accountIndex = useAppStore((s) => s.accountIndex);
  const once = useSingleFlight();
  const show = useCallback(() => {
    analytics.track(ANALYTICS_EVENTS.INVITE_MODAL_OPENED);
    useAppStore.setState({ showReferralPoints: false, showReferralInfo: true });
  }, []);
  const open = useCallback(
    (then?: () => void) => {
      if (info.data?.referral_code) {
        then?.();
        show();
        return;
      }
      once((done) =>
        create.mutate(accountIndex, {
          onSuccess: () => {
            then?.();
            analytics.track(ANALYTICS_EVENTS.INVITE_CODE_CREATED);
            show();
          },
          onSettled: done,
        }),
      );
    },
    [info.data, create, accountIndex, show, once],
  );
  return { open };
}
