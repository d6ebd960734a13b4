// The block page when the stream never delivers the chain's height: it stops waiting and says so.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openTradePage, type TradePage } from './harness/tradePage';

const SHOTS = resolve(__dirname, '../test-results');

describe('explorer block page without a chain height', () => {
  let quiet: TradePage | undefined;
  // The stream never acknowledges the height channel: the block page must stop waiting.
  const dropHeight = (m: string | Buffer) => (String(m).includes('"channel":"height"') ? '{"type":"pong"}' : m);
  beforeAll(async () => {
    quiet = await openTradePage({ seed: 18, fromServer: dropHeight });
  }, 120_000);
  afterAll(async () => {
    await quiet?.close();
  });

  test('a block that does not exist says the height never came instead of loading for ever', async () => {
    const p = quiet!.page;
    await p.goto(`${new URL(p.url()).origin}/explorer/blocks/12345`);
    const message = p.getByTestId('block-height-unavailable');
    await message.waitFor({ timeout: 30_000 });
    expect(await message.textContent()).toContain('did not arrive');
    mkdirSync(SHOTS, { recursive: true });
    await p.screenshot({ path: join(SHOTS, 'explorer-block-no-height.png'), fullPage: true });
  }, 60_000);
});
