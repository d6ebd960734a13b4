// The account's own referral code: read, created on demand, renamed once.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { referralApi } from '../../../api';
import { useAccountExists, useIsMainAccountSelected } from '../../../app/ui';
import { useAppStore } from '../../../core/store';

interface ReferralRecord {
  code: number;
  message?: string;
  referral_code: string;
  remaining_usage?: number;
  account_index?: number;
}

export const referralInfoKey = (accountIndex: number) => ['referralInfo', accountIndex] as const;

export function useReferralInfo() {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const exists = useAccountExists();
  const main = useIsMainAccountSelected();
  return useQuery({
    queryKey: referralInfoKey(accountIndex),
    queryFn: async () => (await referralApi.referralGet({ account_index: accountIndex })) as ReferralRecord,
    enabled: exists && accountIndex !== 0 && main,
    retry: false,
  });
}

export function useCreateReferralCode() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async (accountIndex: number) => ({
      ...((await referralApi.referralCreate({ account_index: accountIndex })) as ReferralRecord),
      account_index: accountIndex,
    }),
    // Every reader sees the new code at once, without another round trip.
    onSuccess: (record) => client.setQueryData(referralInfoKey(record.account_index), record),
  });
}

export function useUpdateReferralCode() {
  const client = useQueryClient();
  const accountIndex = useAppStore((s) => s.accountIndex);
  return useMutation({
    mutationFn: (code: string) => referralApi.referralUpdate({ account_index: accountIndex, new_referral_code: code }),
    onSuccess: () => client.invalidateQueries({ queryKey: referralInfoKey(accountIndex) }),
  });
}
