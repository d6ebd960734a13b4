// Nothing secret reaches error reporting, whichever text or tag carries it.
import { beforeEach, expect, it } from 'vitest';
import { coreConfig } from '../../core/init/coreConfig';
import { reportError, REDACTED } from './safeReport';

let sent: { error: unknown; tags?: Record<string, unknown> }[];
beforeEach(() => {
  sent = [];
  coreConfig.captureException = (error, tags) => (sent.push({ error, tags }), '');
});

const seed = '0x' + 'ab12'.repeat(33);
const token = `1700003600:12:0:${'f0'.repeat(80)}`;
const sig = 'A'.repeat(106) + '==';

it('drops secret tags and redacts key material in texts, keeping transaction hashes', () => {
  reportError(new Error(`failed to decode seed hex string: ${seed}`), {
    txHash: 'ab'.repeat(40),
    seed,
    signature: '0xdead',
    Sig: sig,
    L1Sig: '0x1',
    token,
    error: `bad token ${token}`,
    info: { Sig: sig },
    accountIndex: 7,
  });
  const [{ error, tags }] = sent;
  expect((error as Error).message).toBe(`failed to decode seed hex string: ${REDACTED}`);
  expect(tags).toEqual({
    txHash: 'ab'.repeat(40),
    error: `bad token 1700003600:12:0:${REDACTED}`,
    info: `{"Sig":"${REDACTED}"}`,
    accountIndex: 7,
  });
  expect(JSON.stringify(sent)).not.toMatch(/ab12ab12|f0f0f0|AAAAAAAA/);
});

it('passes clean errors through unchanged', () => {
  const error = new Error('order expired');
  reportError(error, { error: 'order expired' });
  expect(sent[0].error).toBe(error);
});
