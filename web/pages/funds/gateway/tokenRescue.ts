// Rescue of tokens sent in error to the claim contract, on the five chains it lives on. Every
// address is a build setting; a chain or token that is not configured is simply not offered.
import { createPublicClient, getContract, parseAbi, type Account, type Chain, type Transport, type WalletClient } from 'viem';
import { arbitrum, avalanche, base, bsc, mainnet } from 'viem/chains';
import { getChainTransports } from '../../../app/session/rpcUrls';

type Hex = `0x${string}`;
type Env = Record<string, string | undefined>;

const claimContractAbi = parseAbi(['function rescueTokens(address zkquorlinRecipient, address token, address claimContract)']);

const CHAINS: Record<number, { chain: Chain; name: string; symbols: string[] }> = {
  1: { chain: mainnet, name: 'Ethereum', symbols: ['USDT', 'USDC'] },
  42161: { chain: arbitrum, name: 'Arbitrum', symbols: ['USDT', 'USDCe'] },
  8453: { chain: base, name: 'Base', symbols: ['USDbC', 'USDT'] },
  43114: { chain: avalanche, name: 'Avalanche', symbols: ['USDT', 'USDCe'] },
  56: { chain: bsc, name: 'Binance Smart Chain', symbols: ['USDT', 'USDC'] },
};

export interface RescueConfig {
  rescueContract: string;
  claimContract: string;
  /** chain id -> symbol -> token address */
  tokens: Record<string, Record<string, string>>;
}

export function rescueConfigFrom(env: Env): RescueConfig {
  let tokens: RescueConfig['tokens'] = {};
  try {
    tokens = JSON.parse(env.VITE_RESCUE_TOKENS || '{}');
  } catch {
    tokens = {};
  }
  return { rescueContract: (env.VITE_RESCUE_CONTRACT ?? '').trim(), claimContract: (env.VITE_CLAIM_CONTRACT ?? '').trim(), tokens };
}

/** @public */
export const supportedChains = Object.entries(CHAINS).map(([id, c]) => ({ chainId: Number(id), name: c.name }));

export function getAvailableTokens(config: RescueConfig, chainId: number) {
  const configured = config.tokens[String(chainId)] ?? {};
  return (CHAINS[chainId]?.symbols ?? [])
    .filter((symbol) => configured[symbol])
    .map((symbol) => ({ symbol, address: configured[symbol], displayText: `${symbol} (${configured[symbol]})` }));
}

const RESCUE_GAS = 500_000n;

export async function rescueTokens(
  config: RescueConfig,
  walletClientFor: (chainId: number) => Promise<WalletClient<Transport, Chain, Account> | undefined>,
  p: { zkquorlinRecipient: Hex; chainId: number; tokenAddress: Hex },
): Promise<Hex> {
  if (!config.rescueContract || !config.claimContract) throw new Error('Token rescue is not configured');
  let contract;
  let account: Account;
  try {
    const def = CHAINS[p.chainId];
    if (!def) throw new Error('unsupported chain');
    const walletClient = await walletClientFor(p.chainId);
    if (!walletClient) throw new Error('No wallet client available');
    account = walletClient.account;
    const publicClient = createPublicClient({ chain: def.chain, transport: getChainTransports(p.chainId) });
    contract = getContract({
      address: config.rescueContract as Hex,
      abi: claimContractAbi,
      client: { public: publicClient, wallet: walletClient },
    });
  } catch (error) {
    throw new Error(`Failed to get contract for chain ${p.chainId}: ${error instanceof Error ? error.message : String(error)}`);
  }
  const args = [p.zkquorlinRecipient, p.tokenAddress, config.claimContract as Hex] as const;
  try {
    // Estimated first, so a rescue that would fail costs no gas. viem types the options per chain,
    // which this contract object, built for any of five chains, does not fix.
    await contract.simulate.rescueTokens(args, { account, gas: RESCUE_GAS } as never);
    return await contract.write.rescueTokens(args, { gas: RESCUE_GAS });
  } catch (error) {
    if (error instanceof Error && error.message.includes('Not permitted'))
      throw new Error('Not permitted: Only the owner of the L1 address can rescue tokens');
    throw error;
  }
}
