import { beforeEach, describe, expect, it, vi } from 'vitest';

const calls: string[] = [];
vi.mock('../../../tx', () => ({
  prepareTransfer: vi.fn(async (p: { signMessage?: (m: string) => Promise<string | null> }) => {
    calls.push('prepare');
    if (p.signMessage && !(await p.signMessage('text'))) throw new Error('Failed to sign message');
    return { nonce: 7, accountIndex: 1, apiKeyIndex: 4 };
  }),
  releasePreparedTransfer: vi.fn(() => calls.push('release')),
  sendTransfer: vi.fn(async () => calls.push('send')),
}));

const { runTransfer, TRANSFER_CANCELLED } = await import('./runTransfer');
const fields = { accountIndex: 1, toAccountIndex: 2, assetId: 3, fromRouteType: 0, toRouteType: 0, assetAmount: 1, usdcFee: 0 };

describe('runTransfer', () => {
  beforeEach(() => calls.splice(0));

  it('sends what the wallet signed', async () => {
    await runTransfer(fields, { signMessage: async () => '0xsig', isCancelled: () => false });
    expect(calls).toEqual(['prepare', 'send']);
  });

  it('lets the nonce go at once when the dialog closed during the wallet prompt, and sends nothing', async () => {
    await expect(runTransfer(fields, { signMessage: async () => '0xsig', isCancelled: () => true })).rejects.toThrow(TRANSFER_CANCELLED);
    expect(calls).toEqual(['prepare', 'release']);
  });
});
