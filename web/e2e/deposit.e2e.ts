// Deposits through the real dialog against the local chain and an exchange that watches it: an
// exact approval and the contract deposit, followed until the exchange credits the account; a
// token that refuses the approval, named without a signature prompt; and a chain that stops
// answering, which ends the wait in a clear failure instead of an endless spinner.
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { parseAbiItem } from 'viem';
import { openTradePageOnChain, exchangeCollateral as collateralOf, WALLET_ADDRESS, type LocalChain } from './harness/localChain';
import type { TradePage } from './harness/tradePage';
import { services } from './harness/services';

let chain: LocalChain;
let app: TradePage;
const SHOTS = resolve(__dirname, '../test-results');

const dialog = () => app.page.getByTestId('deposit-modal');
const wallet = () =>
  app.page.evaluate(() => (window as unknown as { __quorlinDevnetWallet: { prompts(): number } }).__quorlinDevnetWallet.prompts());
const figure = (text: string) => Number(text.replace(/[^0-9.]/g, ''));

async function shot(name: string) {
  mkdirSync(SHOTS, { recursive: true });
  await dialog().screenshot({ path: resolve(SHOTS, name) });
}

const exchangeCollateral = () => collateralOf(app);

/** Opens the dialog from the wallet menu's deposit button and fills a USDC amount. */
async function fillUsdcDeposit(amount: string, chooseShot?: string) {
  await app.page.getByTestId('wallet-dropdown').click();
  await app.page.getByTestId('wallet-dropdown-content').getByTestId('deposit-button').click();
  await dialog().waitFor({ timeout: 10_000 });
  await dialog().getByTestId('deposit-token-select').click();
  await app.page.getByRole('menuitem', { name: /^USDC/ }).first().click();
  if (chooseShot) await shot(chooseShot);
  await dialog().getByTestId('deposit-connected-wallet').click();
  await expect.poll(() => dialog().getByTestId('deposit-balance').innerText(), { timeout: 20_000 }).toMatch(/USDC/);
  await dialog().getByTestId('deposit-amount').fill(amount);
}

async function approvals(): Promise<bigint[]> {
  const logs = await chain.reader.getLogs({
    address: chain.usdc,
    event: parseAbiItem('event Approval(address indexed owner, address indexed spender, uint256 value)'),
    args: { owner: WALLET_ADDRESS },
    fromBlock: 0n,
  });
  return logs.map((l) => l.args.value as bigint);
}

beforeAll(async () => {
  // Deposits here go through the classic dialog; the outside checkout has its own suite.
  await services.switches({ deposit_flow_fun: 'false' });
  ({ chain, app } = await openTradePageOnChain(23, 1500));
}, 180_000);

afterAll(async () => {
  if (chain) process.kill(chain.pid, 'SIGCONT');
  await app?.close();
  await chain?.stop();
}, 60_000);

describe('deposit from the connected wallet', () => {
  test('approves exactly the amount, deposits USDC, and the exchange credits it', async () => {
    const before = await exchangeCollateral();
    await fillUsdcDeposit('25.5', 'deposit-choose.png');
    expect(await dialog().getByTestId('deposit-balance').innerText()).toBe('1,000,000 USDC');
    await shot('deposit-fill.png');
    // The exchange's first two answers say "not found yet", so the dialog shows the deposit pending.
    const notYet = await fetch(`${app.exchange.control}/faults/rest?path=/api/v1/txFromL1TxHash&status=400&times=2`, {
      method: 'POST',
      body: '{"code": 21500, "message": "transaction not found"}',
    });
    expect(notYet.ok).toBe(true);
    await dialog().getByTestId('deposit-submit').click();

    // The receipt came: the deposit is on its way until the rollup executes it.
    await dialog().getByText('Your collateral is on the way!').waitFor({ timeout: 30_000 });
    await shot('deposit-on-the-way.png');
    await app.page.getByText('Collateral is here!').waitFor({ timeout: 30_000 });
    await dialog().waitFor({ state: 'detached', timeout: 10_000 });

    expect(await approvals()).toEqual([25_500_000n]);
    await expect.poll(exchangeCollateral, { timeout: 20_000 }).toBeCloseTo(before + 25.5, 6);
    const equity = app.page.getByTestId('account-overview-perps-equity');
    await expect.poll(async () => figure(await equity.innerText()), { timeout: 20_000 }).toBeCloseTo(before + 25.5, 2);

    const hash = (await chain.reader.getLogs({ address: chain.zk, fromBlock: 0n })).at(-1)!.transactionHash;
    const record = (await (await fetch(`${app.exchange.origin}/api/v1/txFromL1TxHash?hash=${hash}`)).json()) as {
      status: number;
      account_index: number;
    };
    expect(record.status).toBe(2);
    expect(await app.page.evaluate(() => localStorage.getItem('lastL1Deposit'))).toBeNull();
  }, 120_000);

  test('a refused approval shows its decoded error and never asks the wallet', async () => {
    const usdc = chain.abis.StandInUsdc.abi;
    await chain.reader.waitForTransactionReceipt({
      hash: await chain.operator.writeContract({
        address: chain.usdc,
        abi: usdc,
        functionName: 'refuseApprovals',
        args: [WALLET_ADDRESS, true],
        chain: null,
        account: chain.operator.account!,
      }),
    });
    const prompts = await wallet();
    await fillUsdcDeposit('10');
    await dialog().getByTestId('deposit-submit').click();
    await dialog().getByTestId('deposit-failed').waitFor({ timeout: 30_000 });
    expect(await dialog().getByTestId('deposit-failure').innerText()).toMatch(/approve.*ERC20InvalidApprover/);
    await shot('deposit-refused-approval.png');
    expect(await wallet()).toBe(prompts);
    expect(await approvals()).toEqual([25_500_000n]);

    await dialog().getByRole('button', { name: 'Start Over' }).click();
    await dialog().getByTestId('deposit-choose').waitFor();
    await dialog().getByRole('button', { name: 'Close' }).click();
    await chain.reader.waitForTransactionReceipt({
      hash: await chain.operator.writeContract({
        address: chain.usdc,
        abi: usdc,
        functionName: 'refuseApprovals',
        args: [WALLET_ADDRESS, false],
        chain: null,
        account: chain.operator.account!,
      }),
    });
  }, 120_000);

  test('a chain that stops answering ends the wait in a clear failure', async () => {
    await app.page.clock.install();
    await chain.rpcCall('evm_setAutomine', [false]);
    const sent = Number(await chain.rpcCall('eth_getTransactionCount', [WALLET_ADDRESS, 'pending']));
    await fillUsdcDeposit('5');
    await dialog().getByTestId('deposit-submit').click();
    // The approval went out and is never mined; then the chain stops answering altogether.
    await expect
      .poll(async () => Number(await chain.rpcCall('eth_getTransactionCount', [WALLET_ADDRESS, 'pending'])), { timeout: 30_000 })
      .toBe(sent + 1);
    await dialog().getByTestId('deposit-wait-sign').waitFor();
    process.kill(chain.pid, 'SIGSTOP');
    await app.page.clock.fastForward('03:05');
    await dialog().getByTestId('deposit-failed').waitFor({ timeout: 30_000 });
    expect(await dialog().getByTestId('deposit-failure').innerText()).toMatch(
      /Timed out while waiting for transaction|the chain did not answer/,
    );
    await shot('deposit-chain-silent.png');
    expect(await app.page.evaluate(() => localStorage.getItem('lastL1Deposit'))).toBeNull();
  }, 120_000);
});
