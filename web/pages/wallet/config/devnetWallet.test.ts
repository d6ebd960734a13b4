// The devnet wallet answers like a browser wallet: connection first, then signatures the
// wallet's own address verifies, and refusals with the standard code.
import { recoverMessageAddress, recoverTypedDataAddress } from 'viem';
import { privateKeyToAccount } from 'viem/accounts';
import { describe, expect, it } from 'vitest';
import { createDevnetWallet } from '../../../../devnet/wallet/index';

const account = privateKeyToAccount(`0x${'0'.repeat(63)}1`);

function memoryStorage() {
  const m = new Map<string, string>();
  return {
    getItem: (k: string) => m.get(k) ?? null,
    setItem: (k: string, v: string) => void m.set(k, v),
    removeItem: (k: string) => void m.delete(k),
  };
}

describe('devnet wallet', () => {
  it('connects, signs messages and typed data with its account, and forgets the page when revoked', async () => {
    const { provider } = createDevnetWallet({ account, chainId: 123456, storage: memoryStorage() });
    expect(await provider.request({ method: 'eth_accounts' })).toEqual([]);
    await expect(provider.request({ method: 'personal_sign', params: ['0x68656c6c6f', account.address] })).rejects.toMatchObject({
      code: 4100,
    });
    expect(await provider.request({ method: 'eth_requestAccounts' })).toEqual([account.address]);
    expect(await provider.request({ method: 'eth_chainId' })).toBe('0x1e240');

    const text = 'Access Quorlin account.\n\nOnly sign this message for a trusted client!';
    const signature = (await provider.request({
      method: 'personal_sign',
      params: [`0x${Buffer.from(text).toString('hex')}`, account.address],
    })) as `0x${string}`;
    expect(await recoverMessageAddress({ message: text, signature })).toBe(account.address);

    const typed = {
      domain: { name: 'Q', chainId: 123456 },
      types: {
        EIP712Domain: [
          { name: 'name', type: 'string' },
          { name: 'chainId', type: 'uint256' },
        ],
        Mail: [{ name: 'body', type: 'string' }],
      },
      primaryType: 'Mail',
      message: { body: 'hi' },
    };
    const typedSig = (await provider.request({
      method: 'eth_signTypedData_v4',
      params: [account.address, JSON.stringify(typed)],
    })) as `0x${string}`;
    const { EIP712Domain: _d, ...types } = typed.types;
    expect(await recoverTypedDataAddress({ ...typed, types, primaryType: 'Mail', signature: typedSig })).toBe(account.address);

    await provider.request({ method: 'wallet_revokePermissions', params: [{ eth_accounts: {} }] });
    expect(await provider.request({ method: 'eth_accounts' })).toEqual([]);
  });

  it('refuses on request with 4001, and refuses transactions without a node', async () => {
    const wallet = createDevnetWallet({ account, chainId: 123456, storage: memoryStorage() });
    await wallet.provider.request({ method: 'eth_requestAccounts' });
    wallet.refuseNext();
    await expect(wallet.provider.request({ method: 'personal_sign', params: ['0x00', account.address] })).rejects.toMatchObject({
      code: 4001,
    });
    expect(await wallet.provider.request({ method: 'personal_sign', params: ['0x00', account.address] })).toMatch(/^0x[0-9a-f]{130}$/);
    await expect(
      wallet.provider.request({ method: 'eth_sendTransaction', params: [{ from: account.address, to: account.address }] }),
    ).rejects.toMatchObject({ code: 4900 });
    await expect(
      wallet.provider.request({ method: 'personal_sign', params: ['0x00', '0x0000000000000000000000000000000000000001'] }),
    ).rejects.toMatchObject({ code: 4100 });
  });

  it('switches between the chains it knows, sending to the node of the chain it is on', async () => {
    const asked: string[] = [];
    const node = (name: string) => async (method: string) => (asked.push(`${name}:${method}`), '0x5');
    const { provider } = createDevnetWallet({
      account,
      chainId: 1,
      rpc: node('ethereum'),
      otherChains: { 8453: node('base') },
      storage: memoryStorage(),
    });
    const changed: unknown[] = [];
    provider.on('chainChanged', (id) => changed.push(id));
    await provider.request({ method: 'eth_blockNumber' });
    await provider.request({ method: 'wallet_switchEthereumChain', params: [{ chainId: '0x2105' }] });
    expect(await provider.request({ method: 'eth_chainId' })).toBe('0x2105');
    await provider.request({ method: 'eth_blockNumber' });
    await provider.request({ method: 'wallet_switchEthereumChain', params: [{ chainId: '0x2105' }] });
    await expect(provider.request({ method: 'wallet_switchEthereumChain', params: [{ chainId: '0xa4b1' }] })).rejects.toMatchObject({
      code: 4902,
    });
    expect(await provider.request({ method: 'eth_chainId' })).toBe('0x2105');
    expect(changed).toEqual(['0x2105']);
    expect(asked).toEqual(['ethereum:eth_blockNumber', 'base:eth_blockNumber']);
  });
});
