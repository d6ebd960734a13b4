import { AccountApi } from '../operations/apiGroups';
import { ApiConfiguration } from '../runtime/configuration';
import { convertModel, MissingListError } from './convert';

const account = (extra: Record<string, unknown> = {}) => ({
  account_type: 0,
  index: 7,
  l1_address: '0xabc',
  positions: [{ market_id: 1, position: '0.5', undeclared: 'x' }],
  assets: [],
  shares: [],
  metadata: null,
  ...extra,
});

describe('model converters', () => {
  it('keeps declared fields only, at every level; decimal texts arrive as numbers, other scalars as they are', () => {
    const result = convertModel('AccountsResponse', {
      code: 200,
      total: '1',
      accounts: [account({ secret_extra: 1 })],
      extra_top: true,
    });
    expect(result).not.toHaveProperty('extra_top');
    expect(result.total).toBe('1');
    const [first] = result.accounts;
    expect(first).not.toHaveProperty('secret_extra');
    expect(first.positions[0]).not.toHaveProperty('undeclared');
    expect(first.positions[0]).toMatchObject({ market_id: 1, position: 0.5 });
  });

  it('drops a null optional field, keeps a null required one and a null nested model, leaves missing scalars absent', () => {
    const result = convertModel('AccountsResponse', {
      code: null,
      message: null,
      next_cursor: null,
      accounts: [account({ pending_unlocks: null, pool_info: null, name: null })],
    });
    expect(result).not.toHaveProperty('message');
    expect(result).not.toHaveProperty('next_cursor');
    expect(result).not.toHaveProperty('total');
    expect(result.code).toBeNull();
    const [first] = result.accounts;
    expect(first.pool_info).toBeNull();
    expect(first.metadata).toBeNull();
    expect(first.name).toBeNull();
    expect(first).not.toHaveProperty('pending_unlocks');
    expect(first).not.toHaveProperty('description');
  });

  it.each([
    ['a decimal text', '-12.5', -12.5],
    ['a number the answer already sent as one', 3, 3],
    ['a text that is no number', 'x', NaN],
    ['a value of another kind', true, NaN],
  ])('reads %s as a number', (_, balance, expected) => {
    const [asset] = convertModel('Account', account({ assets: [{ asset_id: 3, balance }] })).assets;
    expect(asset.balance).toBe(expected);
  });

  it('keeps a null decimal null, an absent one absent, and leaves an empty text out', () => {
    const [asset] = convertModel('Account', account({ assets: [{ asset_id: 3, balance: null, margin_balance: '' }] })).assets;
    expect(asset.balance).toBeNull();
    expect(asset).not.toHaveProperty('locked_balance');
    expect(asset).not.toHaveProperty('margin_balance');
  });

  it('turns an object of decimal texts keyed by id into numbers, leaving empty texts out', () => {
    const info = convertModel('LiquidationInfo', {
      positions: [],
      assets: [],
      mark_prices: { '0': '3024.51', '1': 64000, '2': '' },
      asset_index_prices: 'not an object',
    });
    expect(info.mark_prices).toEqual({ '0': 3024.51, '1': 64000 });
    expect(info.asset_index_prices).toEqual({});
  });

  it('gives null and absent input back unchanged', () => {
    expect(convertModel('Account', null)).toBeNull();
    expect(convertModel('Account', undefined)).toBeUndefined();
  });

  it.each([
    ['missing', {}],
    ['null', { api_keys: null }],
    ['not a list', { api_keys: {} }],
  ])('fails the call when a required list is %s; an empty list is fine', async (_, body) => {
    const answers = [body, { api_keys: [] }];
    const configuration = new ApiConfiguration({
      basePath: 'https://x.test',
      fetchApi: async () => Response.json({ code: 200, ...answers.shift() }),
    });
    const api = new AccountApi(configuration);
    const error = await api.apikeys({ account_index: 1 }).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(MissingListError);
    expect((error as Error).message).toBe('The answer lacks the required list "api_keys" of ApiKeysResponse');
    await expect(api.apikeys({ account_index: 1 })).resolves.toEqual({ code: 200, api_keys: [] });
  });
});
