// The chains the wallet layer knows: four main chains plus the two extra EVM networks.
import { defineChain, type Chain } from 'viem';
import { arbitrum, avalanche, base, mainnet } from 'viem/chains';

export const LOCAL_GETH_CHAIN_ID = 123456;
const DEPOSIT_PARTNER_CHAIN_ID = 5064014;

const localGeth = defineChain({
  id: LOCAL_GETH_CHAIN_ID,
  name: 'Local Geth',
  nativeCurrency: { name: 'Ether', symbol: 'ETH', decimals: 18 },
  rpcUrls: { default: { http: [] } },
});

const depositPartnerChain = defineChain({
  id: DEPOSIT_PARTNER_CHAIN_ID,
  name: 'USDe Chain',
  nativeCurrency: { name: 'USDe', symbol: 'USDe', decimals: 18 },
  rpcUrls: { default: { http: [] } },
});

export const WALLET_CHAINS = [mainnet, base, arbitrum, avalanche, localGeth, depositPartnerChain] as const satisfies readonly [
  Chain,
  ...Chain[],
];
