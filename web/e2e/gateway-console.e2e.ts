// The Ethereum gateway console against the local chain: reads answered by the main contract,
// a queued cancel-all that lands on the chain, a reverted write shown by its error's name, and
// an address or a fraction of an account index refused before any call.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { toFunctionSelector } from 'viem';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { exchangeCollateral, openTradePageOnChain, WALLET_ADDRESS, type LocalChain } from './harness/localChain';
import type { TradePage } from './harness/tradePage';

let chain: LocalChain;
let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');

const card = (name: string) => app.page.getByTestId(`gateway-${name}`);
async function run(name: string): Promise<string> {
  const c = card(name);
  if ((await c.getByTestId(`gateway-${name}-run`).count()) === 0) await c.getByTestId(`gateway-${name}-toggle`).click();
  const before = (await c.getByTestId(`gateway-${name}-result`).count()) ? await c.getByTestId(`gateway-${name}-result`).innerText() : '';
  await c.getByTestId(`gateway-${name}-run`).click();
  await expect
    .poll(
      async () =>
        (await c.getByTestId(`gateway-${name}-result`).count()) &&
        (await c.getByTestId(`gateway-${name}-result`).innerText()) !== before &&
        !(await c.getByTestId(`gateway-${name}-run`).innerText()).includes('Loading'),
      { timeout: 30_000 },
    )
    .toBe(true);
  return c.getByTestId(`gateway-${name}-result`).innerText();
}

const zkRead = async (functionName: string, args: unknown[] = []) =>
  chain.reader.readContract({ address: chain.zk, abi: chain.abis.ZkQuorlinStandIn.abi, functionName, args } as never);
async function forceError(selector: `0x${string}`) {
  const hash = await chain.operator.writeContract({
    address: chain.zk,
    abi: chain.abis.ZkQuorlinStandIn.abi,
    functionName: 'forceError',
    args: [selector],
    chain: null,
    account: chain.operator.account!,
  } as never);
  await chain.reader.waitForTransactionReceipt({ hash });
}

beforeAll(async () => {
  ({ chain, app } = await openTradePageOnChain(31));
  await app.page.evaluate(() => {
    history.pushState({}, '', '/ethereum-gateway');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  await app.page.getByTestId('gateway-page').waitFor({ timeout: 30_000 });
}, 180_000);

afterAll(async () => {
  await app?.close();
  await chain?.stop();
}, 60_000);

describe('the gateway console', () => {
  test('reads come from the main contract; the fixed indexes need no call', async () => {
    expect(await run('USDC_ASSET_INDEX')).toBe('Result: 3');
    expect(await run('MAX_DEPOSIT_CAP_TICKS')).toBe(`Result: ${await zkRead('MAX_DEPOSIT_CAP_TICKS')}`);
    expect(await run('TREASURY_ACCOUNT_INDEX')).toBe('Result: 0');
    mkdirSync(SHOTS, { recursive: true });
    await app.page.evaluate(() => document.querySelectorAll('*').forEach((e) => e.scrollTop > 0 && (e.scrollTop = 0)));
    await app.page.screenshot({ path: resolve(SHOTS, 'gateway-console-read.png') });
  }, 60_000);

  test('a cancel-all is queued on the chain for the signed-in account', async () => {
    const queued = (await zkRead('openPriorityRequestCount')) as bigint;
    await app.page.getByTestId('gateway-tab-write').click();
    await card('cancelAllOrders').getByTestId('gateway-cancelAllOrders-toggle').click();
    const accountIndex = await card('cancelAllOrders').getByLabel('AccountIndex').inputValue();
    expect(Number(accountIndex)).toBeGreaterThan(0);
    const result = await run('cancelAllOrders');
    const hash = /0x[0-9a-f]{64}/.exec(result)?.[0] as `0x${string}`;
    expect(hash).toBeTruthy();
    const receipt = await chain.reader.waitForTransactionReceipt({ hash });
    expect(receipt.status).toBe('success');
    expect(receipt.from.toLowerCase()).toBe(WALLET_ADDRESS.toLowerCase());
    expect(await zkRead('openPriorityRequestCount')).toBe(queued + 1n);
    await app.page.getByTestId('gateway-page').screenshot({ path: resolve(SHOTS, 'gateway-console-write.png') });
  }, 60_000);

  test('a write the contract refuses shows the decoded error name, and nothing is queued', async () => {
    const queued = (await zkRead('openPriorityRequestCount')) as bigint;
    await forceError(toFunctionSelector('ZkQuorlin_DesertModeActive()'));
    try {
      expect(await run('cancelAllOrders')).toMatch(/ZkQuorlin_DesertModeActive/);
      expect(await card('cancelAllOrders').locator('.qg-error').count()).toBe(1);
      await card('cancelAllOrders').screenshot({ path: resolve(SHOTS, 'gateway-console-revert.png') });
    } finally {
      await forceError('0x00000000');
    }
    expect(await zkRead('openPriorityRequestCount')).toBe(queued);
  }, 60_000);

  test('a forced withdrawal queued on the contract is taken by the exchange and becomes claimable there', async () => {
    const pending = async () => (await zkRead('getPendingBalance', [WALLET_ADDRESS, 3])) as bigint;
    const before = await exchangeCollateral(app);
    await app.page.getByTestId('gateway-tab-write').click();
    const c = card('withdraw');
    await c.getByTestId('gateway-withdraw-toggle').click();
    expect(await c.getByLabel('AccountIndex').inputValue()).toBe(String(await app.accountIndex()));
    await c.getByLabel('RouteType').click();
    await app.page.getByRole('menuitem', { name: 'Perps' }).click();
    await c.getByLabel('BaseAmount').fill('2');
    const result = await run('withdraw');
    const hash = /0x[0-9a-f]{64}/.exec(result)?.[0] as `0x${string}`;
    expect(hash).toBeTruthy();
    expect((await chain.reader.waitForTransactionReceipt({ hash })).status).toBe('success');
    // The exchange takes it off the account, then credits it on the chain after its delay.
    await expect.poll(() => exchangeCollateral(app), { timeout: 30_000 }).toBeCloseTo(before - 2, 6);
    await expect.poll(pending, { timeout: 30_000 }).toBe(2_000_000n);
    await c.screenshot({ path: resolve(SHOTS, 'gateway-console-forced-withdrawal.png') });

    const claim = card('withdrawPendingBalance');
    await claim.getByTestId('gateway-withdrawPendingBalance-toggle').click();
    await claim.getByLabel('Asset').click();
    await app.page.getByRole('menuitem', { name: 'USDC' }).click();
    await claim.getByLabel('Amount').fill('2');
    const claimed = /0x[0-9a-f]{64}/.exec(await run('withdrawPendingBalance'))?.[0] as `0x${string}`;
    expect((await chain.reader.waitForTransactionReceipt({ hash: claimed })).status).toBe('success');
    expect(await pending()).toBe(0n);
    // Both cards closed again, as the next test finds them.
    await c.getByTestId('gateway-withdraw-toggle').click();
    await claim.getByTestId('gateway-withdrawPendingBalance-toggle').click();
  }, 90_000);

  test('an owner address one character short fails validation before any call', async () => {
    const c = card('withdrawPendingBalance');
    await c.getByTestId('gateway-withdrawPendingBalance-toggle').click();
    expect(await c.getByLabel('Owner').inputValue()).toBe(WALLET_ADDRESS);
    await c.getByLabel('Owner').fill(WALLET_ADDRESS.slice(0, 41));
    await c.getByLabel('Amount').fill('1');
    expect(await run('withdrawPendingBalance')).toBe('Result: Validation failed');
    await c.getByText('Invalid Ethereum address format').waitFor();
    await c.screenshot({ path: resolve(SHOTS, 'gateway-console-validation.png') });
  }, 60_000);

  test('a fraction in an account index fails validation: it is not rounded to another account, and nothing is queued', async () => {
    const queued = (await zkRead('openPriorityRequestCount')) as bigint;
    const c = card('cancelAllOrders');
    const own = await c.getByLabel('AccountIndex').inputValue();
    await c.getByLabel('AccountIndex').fill(`${own}.5`);
    expect(await run('cancelAllOrders')).toBe('Result: Validation failed');
    await c.getByText('AccountIndex must be a whole number').waitFor();
    await c.screenshot({ path: resolve(SHOTS, 'gateway-console-whole-number.png') });
    expect(await zkRead('openPriorityRequestCount')).toBe(queued);
    await c.getByLabel('AccountIndex').fill(own);
  }, 60_000);
});
