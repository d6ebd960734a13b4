// RPC endpoints per chain, from the build settings. Endpoints are never built in: provider
// tokens in a page bundle are public, so only keyless or origin-restricted addresses belong here.
import { custom, fallback, http, type Transport } from 'viem';
import { detectEnvironment, type NetworkLabel } from '../../core/environment';
import { appSettings } from '../settings';
import { LOCAL_GETH_CHAIN_ID } from './chains';

export type RpcUrlTable = Record<string, string[]>;

export function parseRpcUrls(textValue: string): RpcUrlTable {
  if (!textValue) return {};
  try {
    const parsed = JSON.parse(textValue) as unknown;
    if (!parsed || typeof parsed !== 'object') return {};
    const table: RpcUrlTable = {};
    for (const [chain, urls] of Object.entries(parsed as Record<string, unknown>)) {
      if (Array.isArray(urls)) table[chain] = urls.filter((u): u is string => typeof u === 'string' && /^(https?|wss?):\/\//.test(u));
    }
    return table;
  } catch {
    return {};
  }
}

/**
 * Endpoints of a chain in the order they are tried. Chain 1 lists two providers: the first
 * one leads on mainnet, the second elsewhere. The local chain reads "<id>:local" on a local page.
 */
export function getRpcUrls(environment: NetworkLabel, chainId: number, table: RpcUrlTable = parseRpcUrls(appSettings.rpcUrls)): string[] {
  if (chainId === LOCAL_GETH_CHAIN_ID && environment === 'local' && table[`${chainId}:local`]?.length) return table[`${chainId}:local`];
  const urls = [...(table[String(chainId)] ?? [])];
  if (chainId === 1 && environment !== 'mainnet' && urls.length >= 2) [urls[0], urls[1]] = [urls[1], urls[0]];
  return urls;
}

/** A transport that fails at once, so a chain without endpoints never waits on a public node. */
function unconfigured(chainId: number): Transport {
  return custom({
    request: async () => {
      throw new Error(`No RPC endpoint is configured for chain ${chainId}`);
    },
  });
}

/** The RPC transport of a chain: a fallback over its configured endpoints. */
export function getChainTransports(chainId: number, environment: NetworkLabel = detectEnvironment(), table?: RpcUrlTable): Transport {
  const urls = getRpcUrls(environment, chainId, table);
  if (urls.length === 0) return unconfigured(chainId);
  return fallback(urls.map((url) => http(url)));
}
