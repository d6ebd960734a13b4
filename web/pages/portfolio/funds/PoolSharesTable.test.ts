// A pool-share row: the pool's display name and the page it opens.
import { describe, expect, test } from 'vitest';
import { toRow } from './PoolSharesTable';

const t = (key: string) => `<${key}>`;
const share = { shares_amount: 25, principal_amount: 100 };

describe('pool-share rows', () => {
  test.each([
    // name, account type, row name, page
    ['Alpha', 2, 'Alpha', '/public-pools/281474976710001'],
    ['', 3, '<qlp>', '/public-pools/281474976710001'],
    [undefined, 2, '<unnamed_pool>', '/public-pools/281474976710001'],
    ['QRN Staking', 4, 'QRN Staking', '/staking'],
  ])('%s (type %i) is named %s and opens %s', (name, type, shown, path) => {
    const row = toRow(
      {
        account_index: 281474976710001,
        name,
        account_type: type,
        account_share: share,
        total_shares: 100,
        total_asset_value: 1_000,
        assets: [],
      } as never,
      t,
    );
    expect(row.name).toBe(shown);
    expect(row.path).toBe(path);
  });
});
