import { useAccountIndex, useAccountMetadata, useApiKeys } from './accountQueries';

/** The key was made in the last day on a new account: the exchange may not know it everywhere yet. */
export function useIsFreshApiKey(slot: number): boolean {
  const { data: keys } = useApiKeys();
  const { data: metadata } = useAccountMetadata();
  const account = useAccountIndex();
  const key = keys?.find((k) => Number(k.api_key_index) === slot);
  const created = metadata?.[String(account)]?.created_at;
  return key !== undefined && Number(key.nonce) <= 2 && typeof created === 'number' && Date.now() / 1000 - created < 86_400;
}
