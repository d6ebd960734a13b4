// The contract calls a deposit makes, through fake clients: which approval (if any), which deposit,
// and the failures that stop it before a signature.
import { describe, expect, it } from 'vitest';
import type { AssetDetail } from '../../../trading/referenceData/types';
import { createL1Funds, type L1FundsContext } from './l1Funds';

const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';
const ZK = '0xe7f1725e7734ce288f8367e1bb143e90bb3f0512';
const USDC = '0x5fbdb2315678afecb367f032d93f642f64180aa3';
const asset = (asset_id: number, symbol: string, l1_decimals: number, l1_address: string) =>
  ({ asset_id, symbol, l1_decimals, decimals: 6, l1_address }) as AssetDetail;
const ASSETS = {
  1: asset(1, 'ETH', 18, '0x0000000000000000000000000000000000000000'),
  3: asset(3, 'USDC', 6, USDC),
  7: asset(7, 'LINK', 18, ''), // the exchange named no token for it
};

function fixture({
  allowance = 0n,
  approvalStatus = 'success',
  network = true,
}: { allowance?: bigint; approvalStatus?: 'success' | 'reverted'; network?: boolean } = {}) {
  const calls: string[] = [];
  const ctx: L1FundsContext = {
    addresses: { zk: ZK, usdc: USDC, network: network ? { chainId: 1, networkId: 1, latestBlockNumber: 0 } : undefined },
    wallet: WALLET,
    accountIndex: 100,
    assets: ASSETS,
    getClients: async () => ({
      publicClient: {
        readContract: async ({ functionName, args }: { functionName: string; args: unknown[] }) => {
          calls.push(`read ${functionName}(${args.join(',')})`);
          return allowance;
        },
        simulateContract: async (request: { address: string; functionName: string; args: unknown[]; value?: bigint }) => ({ request }),
      } as never,
      walletClient: {
        account: { address: WALLET },
        writeContract: async ({
          address,
          functionName,
          args,
          value,
        }: {
          address: string;
          functionName: string;
          args: unknown[];
          value?: bigint;
        }) => {
          calls.push(`${address === ZK ? 'zk' : 'usdc'}.${functionName}(${args.join(',')})${value === undefined ? '' : ` value ${value}`}`);
          return `0x${String(calls.length).padStart(64, '0')}`;
        },
      } as never,
    }),
    readClient: () => ({}) as never,
    waitTx: async (hash) => ({ status: approvalStatus, transactionHash: hash }),
  };
  return { funds: createL1Funds(ctx), calls };
}

describe('deposit', () => {
  it.each([
    [
      'USDC covered by the allowance',
      { allowance: 10_000_000n },
      ['10', 'USDC'],
      [`read allowance(${WALLET},${ZK})`, `zk.deposit(${WALLET},3,0,10000000)`],
    ],
    [
      'USDC one unit short',
      { allowance: 10_000_000n },
      ['10.000001', 'USDC'],
      [`read allowance(${WALLET},${ZK})`, `usdc.approve(${ZK},10000001)`, `zk.deposit(${WALLET},3,0,10000001)`],
    ],
    [
      'USDC to spot',
      { allowance: 0n },
      ['5', 'USDC', 1],
      [`read allowance(${WALLET},${ZK})`, `usdc.approve(${ZK},5000000)`, `zk.deposit(${WALLET},3,1,5000000)`],
    ],
    ['ETH as value, to spot, no approval', {}, ['0.5', 'ETH'], [`zk.deposit(${WALLET},1,1,500000000000000000) value 500000000000000000`]],
  ] as const)('%s', async (_, options, args, expected) => {
    const { funds, calls } = fixture(options);
    await funds.deposit(...(args as unknown as [string, string, number?]));
    expect(calls).toEqual(expected);
  });

  it.each([
    ['a reverted approval', { approvalStatus: 'reverted' as const }, ['1', 'USDC'], 'Approve failed', 2],
    ['an unknown token', {}, ['1', 'DOGE'], 'Asset not found', 0],
    ['a token without its own address (never USDC in its place)', {}, ['10', 'LINK'], 'No token address for LINK', 0],
    ['no layer-1 network', { network: false }, ['1', 'USDC'], 'No l1 network', 0],
    ['an amount that is not a plain decimal', {}, ['1e3', 'USDC'], 'Not a plain decimal', 0],
  ])('stops on %s', async (_, options, args, message, callCount) => {
    const { funds, calls } = fixture(options);
    await expect(funds.deposit(args[0], args[1])).rejects.toThrow(message);
    expect(calls).toHaveLength(callCount);
    expect(calls.some((c) => c.startsWith('zk.deposit'))).toBe(false);
  });

  it('reads 1 as the chain id without a provider', () => {
    expect(fixture({ network: false }).funds.chainId).toBe(1);
  });
});
