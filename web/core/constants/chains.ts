export const ChainId = {
  ethereum: 1,
  arbitrum: 42161,
  base: 8453,
  avalanche: 43114,
  solana: 101,
  hyperEVM: 999,
} as const;

/** @public */
export const USDC_TOKEN_ADDRESS = '0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48';
/** Stands for the chain's native coin.
 * @public
 */
export const ZERO_ADDRESS = '0x0000000000000000000000000000000000000000';
/** @public */
export const CHECKOUT_CHAIN_ID = '3586256';

export interface DepositChain {
  name: string;
  chainId: number;
  isCex: boolean;
  icon: string;
  spotAddresses: { name: string; address: string }[];
  blockExplorer: string;
}

// Block-explorer addresses are deployment settings; none is built in.
const explorer = (name: string): string => (import.meta.env as Record<string, string | undefined>)[`VITE_EXPLORER_${name}`] ?? '';

const usdc = (address: string) => [{ name: 'USDC', address }];

export const depositChains: readonly DepositChain[] = [
  { name: 'Ethereum', chainId: ChainId.ethereum, isCex: false, icon: 'eth', spotAddresses: [], blockExplorer: explorer('ETHEREUM') },
  {
    name: 'Arbitrum One',
    chainId: ChainId.arbitrum,
    isCex: false,
    icon: 'arb',
    spotAddresses: usdc('0xaf88d065e77c8cC2239327C5EDb3A432268e5831'),
    blockExplorer: explorer('ARBITRUM'),
  },
  {
    name: 'Solana',
    chainId: ChainId.solana,
    isCex: false,
    icon: 'sol',
    spotAddresses: usdc('EPjFWdd5AufqSSqeM2qN1xzybapC8G4wEGGkZwyTDt1v'),
    blockExplorer: explorer('SOLANA'),
  },
  {
    name: 'Base',
    chainId: ChainId.base,
    isCex: false,
    icon: 'base',
    spotAddresses: usdc('0x833589fCD6eDb6E08f4c7C32D4f71b54bdA02913'),
    blockExplorer: explorer('BASE'),
  },
  {
    name: 'Avalanche C-Chain',
    chainId: ChainId.avalanche,
    isCex: false,
    icon: 'avalanche',
    spotAddresses: usdc('0xB97EF9Ef8734C71904D8002F8b6Bc66Dd9c48a6E'),
    blockExplorer: explorer('AVALANCHE'),
  },
  {
    name: 'HyperEVM',
    chainId: ChainId.hyperEVM,
    isCex: false,
    icon: 'hl',
    spotAddresses: usdc('0xb88339CB7199b77E23DB6E890353E22632Ba630f'),
    blockExplorer: explorer('HYPEREVM'),
  },
];
