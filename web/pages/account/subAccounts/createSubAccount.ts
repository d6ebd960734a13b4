// Creating a sub-account: the rollup transaction, its name in the metadata, then the wallet's
// account list read until it holds the new index.
import { parseExactJson } from '../../../core/exactJson';
import { memberOf } from '../../../core/memberOf';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { queryClient } from '../../../core/queryClient';
import { delay } from '../../../core/delay';
import { saveAccountMetadata, sendCreateSubAccount } from '../../../tx';
import type { AccountRecord } from '../../../stream/queries/accountQueries';

const FIRST_READ_MS = 1_000;
const READ_EVERY_MS = 3_000;

/** The new account's index from the confirmed transaction's event information (`a`). */
export async function newAccountIndex(eventInfo: string | null | undefined): Promise<number | null> {
  const a = memberOf(await parseExactJson(eventInfo), 'a');
  const index = Number(a);
  return a === undefined || a === null || !Number.isInteger(index) ? null : index;
}

const indexOf = (a: AccountRecord) => a.index ?? a.account_index;

export interface CreateSubAccountDeps {
  wait?: (ms: number) => Promise<void>;
}

export async function createSubAccount(
  p: { masterIndex: number; l1Address: string; name: string },
  { wait = delay }: CreateSubAccountDeps = {},
): Promise<number> {
  const record = await sendCreateSubAccount({ accountIndex: p.masterIndex });
  const index = await newAccountIndex(record.event_info);
  if (index === null) throw new Error('The new sub-account has no index');
  // A refused name is reported; the account then stays unnamed until it is renamed.
  await saveAccountMetadata({ targetAccountIndex: index, masterAccountIndex: p.masterIndex, name: p.name, description: '' });
  const params = { by: 'l1_address', value: p.l1Address };
  await wait(FIRST_READ_MS);
  // The account exists once the transaction is confirmed: keep reading until it is listed.
  for (;;) {
    const answer = await apiRegistry.accountApi.account(params).catch(() => null);
    const accounts = answer?.accounts ?? [];
    if (accounts.some((a) => indexOf(a) === index)) {
      queryClient.setQueryData(['account', params], accounts);
      queryClient.setQueryData(['account', p.l1Address], accounts);
      void queryClient.invalidateQueries({ queryKey: ['accountMetadata'] });
      void queryClient.invalidateQueries({ queryKey: ['explorerAccount'] });
      return index;
    }
    await wait(READ_EVERY_MS);
  }
}
