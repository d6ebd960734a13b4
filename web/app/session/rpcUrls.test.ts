import { createPublicClient } from 'viem';
import { mainnet } from 'viem/chains';
import { describe, expect, it } from 'vitest';
import { getChainTransports, getRpcUrls, parseRpcUrls } from './rpcUrls';

const table = parseRpcUrls(
  JSON.stringify({
    '1': ['https://a.example', 'https://b.example'],
    '8453': ['https://base.example', 'ftp://dropped.example'],
    '123456': ['https://test-node.example'],
    '123456:local': ['http://127.0.0.1:8545'],
  }),
);

describe('RPC endpoints', () => {
  it('orders, filters and picks endpoints by environment', () => {
    expect(getRpcUrls('mainnet', 1, table)).toEqual(['https://a.example', 'https://b.example']);
    expect(getRpcUrls('local', 1, table)).toEqual(['https://b.example', 'https://a.example']);
    expect(getRpcUrls('mainnet', 8453, table)).toEqual(['https://base.example']);
    expect(getRpcUrls('local', 123456, table)).toEqual(['http://127.0.0.1:8545']);
    expect(getRpcUrls('mainnet', 123456, table)).toEqual(['https://test-node.example']);
    expect(getRpcUrls('mainnet', 42161, table)).toEqual([]);
    expect(parseRpcUrls('not json')).toEqual({});
  });

  it('a chain without endpoints fails at once and says why, instead of waiting on a public node', async () => {
    const client = createPublicClient({ chain: mainnet, transport: getChainTransports(1, 'mainnet', {}) });
    await expect(client.getBlockNumber()).rejects.toThrow(/No RPC endpoint is configured for chain 1/);
  });
});
