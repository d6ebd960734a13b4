import { beforeEach, describe, expect, it, vi } from 'vitest';

const calls: string[] = [];
let moves = 0;
class TransferNonceMovedError extends Error {}
vi.mock('./transfers', () => ({
  TransferNonceMovedError,
  prepareTransfer: vi.fn(async (p: { signMessage?: (m: string) => Promise<string | null> }) => {
    calls.push('prompt');
    if (p.signMessage && !(await p.signMessage('text'))) throw new Error('Failed to sign message');
    return { nonce: 7, accountIndex: 1, apiKeyIndex: 4 };
  }),
  sendTransfer: vi.fn(async () => {
    calls.push('send');
    if (moves-- > 0) throw new TransferNonceMovedError('moved');
  }),
}));

const { runTransfer, TRANSFER_CANCELLED } = await import('./runTransfer');
const fields = { accountIndex: 1, toAccountIndex: 2, assetId: 3, fromRouteType: 0, toRouteType: 0, assetAmount: 1, usdcFee: 0 };
const open = () => new AbortController().signal;

describe('runTransfer', () => {
  beforeEach(() => {
    calls.splice(0);
    moves = 0;
  });

  it('sends what the wallet signed', async () => {
    await runTransfer(fields, { signMessage: async () => '0xsig', signal: open() });
    expect(calls).toEqual(['prompt', 'send']);
  });

  it('drops the signature and sends nothing when the dialog closed during the wallet prompt', async () => {
    const dialog = new AbortController();
    const signMessage = async () => {
      dialog.abort();
      return '0xsig';
    };
    await expect(runTransfer(fields, { signMessage, signal: dialog.signal })).rejects.toThrow(TRANSFER_CANCELLED);
    expect(calls).toEqual(['prompt']);
  });

  it.each([
    ['once', 1, ['prompt', 'send', 'prompt', 'send'], undefined],
    ['on every try: three prompts, then the error', 5, ['prompt', 'send', 'prompt', 'send', 'prompt', 'send'], 'moved'],
  ])('asks the wallet again when the signed nonce was taken %s', async (_what, times, expected, error) => {
    moves = times;
    const run = runTransfer(fields, { signMessage: async () => '0xsig', signal: open() });
    await (error ? expect(run).rejects.toThrow(error) : expect(run).resolves.toBeUndefined());
    expect(calls).toEqual(expected);
  });
});
