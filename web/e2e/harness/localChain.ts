// The local Ethereum chain of a suite (devnet/ethereum): anvil on this worker's chain port with
// the stand-in contracts deployed, the devnet wallet funded, and the exchange flags that point
// a suite's exchange at it.
import { resolve } from 'node:path';
import type { Abi, PublicClient, WalletClient } from 'viem';
import { CHAIN_PORT } from './exchange';
import { openTradePage, type TradePage } from './tradePage';

/** The devnet wallet's address (private key 1), the account every signed-in suite uses. */
export const WALLET_ADDRESS = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf' as const;

export interface LocalChain {
  rpc: string;
  zk: `0x${string}`;
  usdc: `0x${string}`;
  abis: Record<string, { abi: Abi }>;
  /** The contracts' operator (anvil's first dev account). */
  operator: WalletClient;
  reader: PublicClient;
  /** The chain process itself, for pausing it. */
  pid: number;
  /** Flags for startExchange / openTradePage so the exchange watches this chain. */
  exchangeArgs(executeMs?: number): string[];
  rpcCall(method: string, params?: unknown[]): Promise<unknown>;
  stop(): Promise<void>;
}

async function startLocalChain(usdc = 1_000_000): Promise<LocalChain> {
  const deploy = (await import(resolve(__dirname, '../../../devnet/ethereum/deploy.mjs'))) as {
    startLocalChain(o: {
      port: number;
      fund: string[];
      usdc: number;
    }): Promise<Omit<LocalChain, 'exchangeArgs' | 'rpcCall' | 'pid'> & { child: { pid?: number } }>;
  };
  const chain = await deploy.startLocalChain({ port: CHAIN_PORT, fund: [WALLET_ADDRESS], usdc });
  return {
    ...chain,
    pid: chain.child.pid ?? 0,
    exchangeArgs: (executeMs = 1000) => [
      '--l1-rpc',
      chain.rpc,
      '--l1-contract',
      chain.zk,
      '--l1-usdc',
      chain.usdc,
      '--l1-execute-ms',
      String(executeMs),
    ],
    rpcCall: (method, params = []) => chain.reader.request({ method: method as never, params: params as never }),
  };
}

/** A suite's local chain and the signed-in trade page against an exchange that watches it. */
export async function openTradePageOnChain(seed: number, executeMs?: number): Promise<{ chain: LocalChain; app: TradePage }> {
  const chain = await startLocalChain();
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
