// The local Ethereum chain of a suite (devnet/ethereum): anvil on this worker's chain port with
// the stand-in contracts deployed, the devnet wallet funded, and the exchange flags that point
// a suite's exchange at it.
import { resolve } from 'node:path';
import type { Abi, PublicClient, WalletClient } from 'viem';
import { CHAIN_PORT, EXCHANGE_PORT, OTHER_CHAIN_OFFSETS } from './exchange';
import { openTradePage, type TradePage } from './tradePage';

/** The devnet wallet's address (private key 1), the account every signed-in suite uses. */
export const WALLET_ADDRESS = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf' as const;

/** What a chain carries for the gateway console's token rescue (devnet/ethereum/README.md). */
interface ChainRescue {
  contract: `0x${string}`;
  claim: `0x${string}`;
  tokens: Record<string, `0x${string}`>;
}

export interface LocalChain {
  chainId: number;
  rpc: string;
  zk: `0x${string}`;
  usdc: `0x${string}`;
  abis: Record<string, { abi: Abi }>;
  rescue: ChainRescue;
  /** Leaves `whole` units of a rescue token on the claim contract, noted as `owner`'s. */
  strand(symbol: string, owner: `0x${string}`, whole: number): Promise<void>;
  /** The contracts' operator (anvil's first dev account). */
  operator: WalletClient;
  reader: PublicClient;
  /** The chain process itself, for pausing it. */
  pid: number;
  /** The networks bridge deposits come from that were started with it, by chain id. */
  others: Record<number, LocalChain>;
  /** Flags for startExchange / openTradePage so the exchange watches this chain (and the others). */
  exchangeArgs(executeMs?: number): string[];
  rpcCall(method: string, params?: unknown[]): Promise<unknown>;
  stop(): Promise<void>;
}

type Started = Omit<LocalChain, 'exchangeArgs' | 'rpcCall' | 'pid' | 'others'> & { child: { pid?: number } };
type OtherChainId = keyof typeof OTHER_CHAIN_OFFSETS;

/**
 * Ethereum with the stand-in contracts and, with `others`, the networks bridge deposits come from
 * (Base, Arbitrum, Avalanche), each a chain of its own on the port the e2e build names for it; the
 * devnet wallet holds ETH and `usdc` USDC on every one.
 */
export async function startLocalChain(usdc = 1_000_000, others: OtherChainId[] = []): Promise<LocalChain> {
  const deploy = (await import(resolve(__dirname, '../../../devnet/ethereum/deploy.mjs'))) as {
    startLocalChain(o: { port: number; chainId: number; fund: string[]; usdc: number }): Promise<Started>;
  };
  const wrap = (chain: Started, more: Record<number, LocalChain> = {}): LocalChain => ({
    ...chain,
    pid: chain.child.pid ?? 0,
    others: more,
    exchangeArgs: (executeMs = 1000) => [
      ...['--l1-rpc', chain.rpc, '--l1-contract', chain.zk, '--l1-usdc', chain.usdc, '--l1-execute-ms', String(executeMs)],
      ...Object.values(more).flatMap((other) => ['--bridge-chain', `${other.chainId},${other.rpc},${other.usdc}`]),
    ],
    rpcCall: (method, params = []) => chain.reader.request({ method: method as never, params: params as never }),
    stop: async () => {
      await Promise.all([chain.stop(), ...Object.values(more).map((other) => other.stop())]);
    },
  });
  const started = await Promise.allSettled([
    deploy.startLocalChain({ port: CHAIN_PORT, chainId: 1, fund: [WALLET_ADDRESS], usdc }),
    ...others.map((id) =>
      deploy.startLocalChain({ port: EXCHANGE_PORT + OTHER_CHAIN_OFFSETS[id], chainId: id, fund: [WALLET_ADDRESS], usdc }),
    ),
  ]);
  const failed = started.find((s): s is PromiseRejectedResult => s.status === 'rejected');
  if (failed) {
    await Promise.all(started.flatMap((s) => (s.status === 'fulfilled' ? [s.value.stop()] : [])));
    throw failed.reason;
  }
  const [main, ...rest] = started.map((s) => (s as PromiseFulfilledResult<Started>).value);
  return wrap(main, Object.fromEntries(rest.map((chain) => [chain.chainId, wrap(chain)])));
}

/** A suite's local chain(s) and the signed-in trade page against an exchange that watches them. */
export async function openTradePageOnChain(
  seed: number,
  executeMs?: number,
  others: OtherChainId[] = [],
): Promise<{ chain: LocalChain; app: TradePage }> {
  const chain = await startLocalChain(undefined, others);
  try {
    return { chain, app: await openTradePage({ seed, exchangeArgs: chain.exchangeArgs(executeMs) }) };
  } catch (error) {
    await chain.stop();
    throw error;
  }
}

/** The exchange's perpetual collateral of the devnet wallet's account, in USDC. */
export async function exchangeCollateral(app: TradePage): Promise<number> {
  const r = await fetch(`${app.exchange.origin}/api/v1/account?by=l1_address&value=${WALLET_ADDRESS}`);
  const body = (await r.json()) as { accounts: { collateral: string }[] };
  return Number(body.accounts[0].collateral);
}
