import { describe, expect, test, vi } from 'vitest';
import type { L1Funds } from '../../../app/funds/contracts/l1Funds';
import { gatewayFunctions } from './gatewayFunctions';
import { executeMethod, formatResult, validateInputs, type GatewayDeps } from './runGatewayCall';
import { getAvailableTokens, rescueConfigFrom } from './tokenRescue';

const row = (name: string) => gatewayFunctions.find((r) => r.name === name)!;
const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';

function deps(over: Partial<GatewayDeps> = {}) {
  const funds = {
    chainId: 1,
    treasuryAccountIndex: vi.fn(async () => 0),
    insuranceFundOperatorAccountIndex: vi.fn(async () => 1),
    maxAccountIndex: vi.fn(async () => 281474976710654n),
    createOrder: vi.fn(async () => '0xhash'),
    deposit: vi.fn(async () => '0xhash'),
    withdraw: vi.fn(async () => '0xhash'),
    withdrawPendingBalance: vi.fn(async () => '0xhash'),
    stateRootUpdates: vi.fn(async () => '0x00'),
  } as unknown as L1Funds;
  const d: GatewayDeps = {
    funds,
    markets: { 7: { symbol: 'ETH', market_id: 7, price_decimals: 4, size_decimals: 2 } },
    assets: { 3: { asset_id: 3, symbol: 'USDC' }, 1: { asset_id: 1, symbol: 'ETH' } },
    walletConnected: true,
    ensureChain: vi.fn(async () => {}),
    rescue: vi.fn(async () => '0xrescue' as const),
    sleep: vi.fn(async () => {}),
    changePubKey: vi.fn(async () => 'Success'),
    ...over,
  };
  return { d, funds: funds as unknown as Record<string, ReturnType<typeof vi.fn>> };
}

describe('the function table', () => {
  test('holds 8 write rows first, then 46 reads, with no repeated name', () => {
    expect(gatewayFunctions.filter((r) => r.type === 'write')).toHaveLength(8);
    expect(gatewayFunctions.filter((r) => r.type === 'read')).toHaveLength(46);
    expect(new Set(gatewayFunctions.map((r) => r.name)).size).toBe(54);
    expect(gatewayFunctions.findIndex((r) => r.type === 'read')).toBe(8);
  });

  test('every read row has a caller, so none ends in "not implemented"', async () => {
    const { d } = deps();
    const everything = new Proxy(d.funds, { get: (t, k) => (k in t ? (t as never)[k] : async () => 'ok') });
    for (const r of gatewayFunctions.filter((x) => x.type === 'read')) {
      const values = Object.fromEntries(r.inputs.map((i) => [i.label, i.type === 'address' ? WALLET : '1']));
      await expect(executeMethod(r, values, { ...d, funds: everything })).resolves.toBeDefined();
    }
  });
});

describe('validation', () => {
  test.each([
    ['an empty required field', 'cancelAllOrders', {}, { AccountIndex: 'AccountIndex is required' }],
    [
      'an owner of 41 characters',
      'withdrawPendingBalance',
      { Owner: WALLET.slice(0, 41), Asset: '3', Amount: '1' },
      { Owner: 'Invalid Ethereum address format' },
    ],
    [
      'a 42-character owner that is not hex',
      'withdrawPendingBalance',
      { Owner: '0x' + 'z'.repeat(40), Asset: '3', Amount: '1' },
      { Owner: 'Invalid Ethereum address format' },
    ],
    [
      'a mixed-case owner with a bad checksum',
      'withdrawPendingBalance',
      { Owner: WALLET.replace('E', 'e'), Asset: '3', Amount: '1' },
      { Owner: 'Invalid Ethereum address format' },
    ],
    ['the hidden asset on the perpetuals route', 'deposit', { RouteType: '0', Amount: '1' }, {}],
    ['the asset on the spot route', 'deposit', { RouteType: '1', Amount: '1' }, { Asset: 'Asset is required' }],
    [
      'a missing custom token',
      'rescueTokens',
      { 'Quorlin Recipient': WALLET, Chain: '8453', Token: 'custom' },
      { _customTokenAddress: 'Custom token address is required' },
    ],
    [
      'a short custom token',
      'rescueTokens',
      { 'Quorlin Recipient': WALLET, Chain: '8453', Token: 'custom', _customTokenAddress: '0x1234' },
      { _customTokenAddress: 'Invalid token address format (must be 0x followed by 40 hex characters)' },
    ],
    // The contract's integer fields: a fraction is refused, never rounded to another account or pool.
    [
      'a fraction of an account index (uint48)',
      'cancelAllOrders',
      { AccountIndex: '12.5' },
      { AccountIndex: 'AccountIndex must be a whole number' },
    ],
    [
      'fractions of a pool index and a share amount (uint48, uint64)',
      'burnShares',
      { AccountIndex: '12', PublicPoolIndex: '3.5', ShareAmount: '10.' },
      { PublicPoolIndex: 'PublicPoolIndex must be a whole number', ShareAmount: 'ShareAmount must be a whole number' },
    ],
    [
      'a fraction of an asset index (uint16)',
      'getPendingBalance',
      { _assetIndex: '.5' },
      { _assetIndex: '_assetIndex must be a whole number' },
    ],
    ['a fraction of an index (uint64)', 'stateRootUpdates', { index: '1.0' }, { index: 'index must be a whole number' }],
    ['whole numbers', 'burnShares', { AccountIndex: '12', PublicPoolIndex: '3', ShareAmount: '10' }, {}],
    ['a decimal amount where the asset has decimals', 'withdraw', { AccountIndex: '12', RouteType: '0', BaseAmount: '12.5' }, {}],
    [
      'a withdrawal without an account index',
      'withdraw',
      { RouteType: '0', BaseAmount: '1' },
      { AccountIndex: 'AccountIndex is required' },
    ],
  ])('%s', (_name, rowName, values, expected) => {
    expect(validateInputs(row(rowName), values as Record<string, string>)).toEqual(expected);
  });
});

describe('running a row', () => {
  test('the treasury index answers 0 with no wallet and no chain call', async () => {
    const { d } = deps({ walletConnected: false });
    await expect(executeMethod(row('TREASURY_ACCOUNT_INDEX'), {}, d)).resolves.toBe(0);
    expect(d.ensureChain).not.toHaveBeenCalled();
  });

  test('createOrder scales price and size by the market, after moving to the layer-1 chain', async () => {
    const { d, funds } = deps();
    await executeMethod(
      row('createOrder'),
      { AccountIndex: '12', Market: '7', BaseAmount: '0.5', Price: '1.5', IsAsk: '1', OrderType: '0' },
      d,
    );
    expect(d.ensureChain).toHaveBeenCalledWith(1);
    expect(funds.createOrder).toHaveBeenCalledWith({
      accountIndex: 12,
      marketIndex: 7,
      baseAmount: 50,
      price: 15_000,
      isAsk: 1,
      orderType: 0,
    });
  });

  test('createOrder without a market stops before the wallet is asked', async () => {
    const { d } = deps({ walletConnected: false });
    await expect(executeMethod(row('createOrder'), { AccountIndex: '1' }, d)).rejects.toThrow('Market index is required');
  });

  test('a withdrawal is forced from the account index typed, on the layer-1 chain', async () => {
    const { d, funds } = deps();
    await executeMethod(row('withdraw'), { AccountIndex: '12', RouteType: '0', BaseAmount: '2' }, d);
    expect(d.ensureChain).toHaveBeenCalledWith(1);
    expect(funds.withdraw).toHaveBeenCalledWith('2', 3, 0, 12);
  });

  test('a write without wallet fails before any call', async () => {
    const { d, funds } = deps({ walletConnected: false });
    await expect(executeMethod(row('withdraw'), { AccountIndex: '12', RouteType: '0', BaseAmount: '1' }, d)).rejects.toThrow(
      'Wallet not connected. Please connect your wallet to perform write operations.',
    );
    expect(funds.withdraw).not.toHaveBeenCalled();
  });

  test.each([
    ['route 0 deposits USDC to perpetuals whatever asset was left', { RouteType: '0', Asset: '1', Amount: '2.5' }, ['2.5', 'USDC', 0]],
    ['route 1 with USDC deposits to spot', { RouteType: '1', Asset: '3', Amount: '2.5' }, ['2.5', 'USDC', 1]],
    ['route 1 with ETH deposits ETH', { RouteType: '1', Asset: '1', Amount: '0.1' }, ['0.1', 'ETH', 1]],
  ])('%s', async (_name, values, args) => {
    const { d, funds } = deps();
    await executeMethod(row('deposit'), values, d);
    expect(funds.deposit).toHaveBeenCalledWith(...args);
  });

  test('a rescue moves to the chosen chain and waits 1 s before calling', async () => {
    const order: string[] = [];
    const { d } = deps({
      ensureChain: vi.fn(async (id: number) => {
        order.push(`chain ${id}`);
      }),
      sleep: vi.fn(async (ms: number) => {
        order.push(`sleep ${ms}`);
      }),
      rescue: vi.fn(async () => {
        order.push('rescue');
        return '0xabc' as const;
      }),
    });
    const token = '0x00000000000000000000000000000000000000aa';
    await executeMethod(
      row('rescueTokens'),
      { 'Quorlin Recipient': WALLET, Chain: '8453', Token: 'custom', _customTokenAddress: token },
      d,
    );
    expect(order).toEqual(['chain 8453', 'sleep 1000', 'rescue']);
    expect(d.rescue).toHaveBeenCalledWith({ zkquorlinRecipient: WALLET, chainId: 8453, tokenAddress: token });
  });

  test('changePubKey registers through the contract after moving to the layer-1 chain', async () => {
    const { d } = deps();
    await expect(executeMethod(row('changePubKey'), {}, d)).resolves.toBe('Success');
    expect(d.ensureChain).toHaveBeenCalledWith(1);
  });

  test('an unknown row is reported as not implemented', async () => {
    const { d } = deps();
    await expect(executeMethod({ name: 'upgrade', description: '', type: 'write', inputs: [] }, {}, d)).rejects.toThrow(
      'Method upgrade not implemented',
    );
  });
});

test.each([
  [281474976710654n, '281474976710654'],
  [false, 'false'],
  [null, 'No result'],
  [{ a: 1n }, '{\n  "a": "1"\n}'],
])('result %s reads %s', (value, text) => {
  expect(formatResult(value)).toBe(text);
});

test('rescue tokens are offered only where configured', () => {
  const config = rescueConfigFrom({ VITE_RESCUE_TOKENS: '{"8453":{"USDT":"0x00000000000000000000000000000000000000bb"}}' });
  expect(getAvailableTokens(config, 8453)).toEqual([
    {
      symbol: 'USDT',
      address: '0x00000000000000000000000000000000000000bb',
      displayText: 'USDT (0x00000000000000000000000000000000000000bb)',
    },
  ]);
  expect(getAvailableTokens(config, 1)).toEqual([]);
});
