// Turning this page into the linked account's session; only after every check has passed.
import { queryClient } from '../../../core/queryClient';
import { writeLastAccountIndex, writeLastL1Address } from '../../../core/storage/accessors';
import { useAppStore } from '../../../core/store';
import { rememberAccountKey } from '../../../app/session/sessionKeys';
import type { OpenedDeviceLink } from './deviceLinkToken';

export async function acceptDeviceLink(link: OpenedDeviceLink): Promise<void> {
  await rememberAccountKey(link.accountIndex, { seed: link.seed, pk: link.pk });
  const state = useAppStore.getState();
  state.setPreference('mobileLoginL1Address', link.l1Address);
  writeLastAccountIndex(link.accountIndex);
  writeLastL1Address(link.l1Address);
  useAppStore.setState({ accountIndex: link.accountIndex, accountExistence: 'Deciding' });
  queryClient.removeQueries({ queryKey: ['isRegistered'] });
}
