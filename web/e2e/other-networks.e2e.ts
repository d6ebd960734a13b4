// The networks besides Ethereum, each a local chain of its own: the devnet wallet moves to Base,
// Arbitrum and Avalanche from the deposit dialog and sends that chain's USDC to a fresh intent
// there, which the exchange credits; the gateway console's token rescue pays back what a claim
// contract holds for the wallet, on the chain picked, and only to the owner of the L1 address.
import { AxeBuilder } from '@axe-core/playwright';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { exchangeCollateral, openTradePageOnChain, WALLET_ADDRESS, type LocalChain } from './harness/localChain';
import { services } from './harness/services';
import { DESKTOP, shotDesktopAndPhone } from './harness/screenshots';
import type { TradePage } from './harness/tradePage';

let chain: LocalChain;
let app: TradePage;

const dialog = () => app.page.getByTestId('deposit-modal');

async function balanceOf(on: LocalChain, token: `0x${string}`, holder: `0x${string}`): Promise<bigint> {
  return (await on.reader.readContract({
    address: token,
    abi: on.abis.StandInUsdc.abi,
    functionName: 'balanceOf',
    args: [holder],
  })) as bigint;
}

async function bridgeRecords(): Promise<{ intent_address: string; source_chain_id: string; status: string; amount: string }[]> {
  const r = await fetch(`${app.exchange.origin}/api/v1/bridges?l1_address=${WALLET_ADDRESS}`);
  return ((await r.json()) as { bridges: never[] }).bridges;
}

beforeAll(async () => {
  // The deposits here go through the classic dialog; the outside checkout has its own suite.
  await services.switches({ deposit_flow_fun: 'false' });
  ({ chain, app } = await openTradePageOnChain(57, 1500, [8453, 42161, 43114]));
  await app.page.setViewportSize(DESKTOP);
}, 240_000);

afterAll(async () => {
  await app?.close();
  await chain?.stop();
}, 60_000);

describe('deposits from the other networks', () => {
  const ROUTES = [
    { id: 8453, name: 'Base', amount: '12.5', micro: 12_500_000n },
    { id: 42161, name: 'Arbitrum One', amount: '7', micro: 7_000_000n },
    { id: 43114, name: 'Avalanche C-Chain', amount: '5.25', micro: 5_250_000n },
  ] as const;

  test('the wallet moves to each network, pays a fresh intent there in that chain’s USDC, and the exchange credits it', async () => {
    for (const route of ROUTES) {
      const there = chain.others[route.id];
      const before = await exchangeCollateral(app);
      const heldThere = await balanceOf(there, there.usdc, WALLET_ADDRESS);
      const heldOnEthereum = await balanceOf(chain, chain.usdc, WALLET_ADDRESS);

      await app.page.getByTestId('wallet-dropdown').click();
      await app.page.getByTestId('wallet-dropdown-content').getByTestId('deposit-button').click();
      await dialog().waitFor({ timeout: 10_000 });
      await dialog().getByTestId('deposit-token-select').click();
      await app.page.getByRole('menuitem', { name: /^USDC/ }).first().click();
      await dialog().getByTestId('deposit-connected-wallet').click();
      await dialog().getByTestId('deposit-network-select').click();
      await app.page.getByRole('menuitem', { name: route.name }).click();
      // The field names the network once the wallet has moved there, and the balance is that chain's.
      await expect.poll(() => dialog().getByTestId('deposit-network-select').innerText(), { timeout: 30_000 }).toContain(route.name);
      await expect.poll(() => dialog().getByTestId('deposit-balance').innerText(), { timeout: 20_000 }).toMatch(/USDC/);
      await dialog().getByTestId('deposit-amount').fill(route.amount);
      await dialog().getByTestId('deposit-submit').click();

      const box = dialog().getByTestId('intent-address');
      await box.waitFor({ timeout: 30_000 });
      const intent = (await box.innerText()).trim() as `0x${string}`;
      // The transfer happened on that network, in its own USDC; Ethereum's is untouched.
      await expect.poll(() => balanceOf(there, there.usdc, intent), { timeout: 20_000 }).toBe(route.micro);
      expect(await balanceOf(there, there.usdc, WALLET_ADDRESS)).toBe(heldThere - route.micro);
      expect(await balanceOf(chain, chain.usdc, WALLET_ADDRESS)).toBe(heldOnEthereum);
      expect(await balanceOf(chain, chain.usdc, intent)).toBe(0n);

      await expect.poll(() => dialog().getByTestId('bridge-status').innerText(), { timeout: 60_000 }).toContain('Completed');
      const record = (await bridgeRecords()).find((b) => b.intent_address === intent);
      expect(record).toMatchObject({ source_chain_id: String(route.id), status: 'completed' });
      expect(Number(record?.amount)).toBe(Number(route.amount));
      await expect.poll(() => exchangeCollateral(app), { timeout: 20_000 }).toBeCloseTo(before + Number(route.amount), 6);
      if (route.id === 8453) {
        await shotDesktopAndPhone(app.page, 'other-networks-base-completed', dialog);
        const axe = await new AxeBuilder({ page: app.page }).include('[data-testid="deposit-modal"]').analyze();
        expect(axe.violations.map((v) => v.id)).toEqual([]);
      }
      await dialog().getByRole('button', { name: 'Close' }).click();
      await dialog().waitFor({ state: 'detached', timeout: 10_000 });
      const arrived = app.page.getByRole('status').filter({ hasText: 'Collateral is here!' });
      if (await arrived.count()) await arrived.getByRole('button', { name: 'Close' }).click();
    }
  }, 300_000);
});

describe('token rescue from the claim contract', () => {
  const card = () => app.page.getByTestId('gateway-rescueTokens');

  async function openRescue() {
    await app.page.evaluate(() => {
      history.pushState({}, '', '/ethereum-gateway');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await app.page.getByTestId('gateway-page').waitFor({ timeout: 30_000 });
    await app.page.getByTestId('gateway-tab-write').click();
    if ((await card().getByTestId('gateway-rescueTokens-run').count()) === 0)
      await card().getByTestId('gateway-rescueTokens-toggle').click();
  }

  async function rescue(recipient: string, chainName: string, token: RegExp): Promise<string> {
    await card().getByLabel('Quorlin Recipient').fill(recipient);
    await card().getByLabel('Chain').click();
    await app.page.getByRole('menuitem', { name: chainName, exact: true }).click();
    await card().getByLabel('Token', { exact: true }).click();
    await app.page.getByRole('menuitem', { name: token }).click();
    const result = card().getByTestId('gateway-rescueTokens-result');
    const before = (await result.count()) ? await result.innerText() : '';
    await card().getByTestId('gateway-rescueTokens-run').click();
    await expect
      .poll(
        async () =>
          (await result.count()) > 0 &&
          (await result.innerText()) !== before &&
          !(await card().getByTestId('gateway-rescueTokens-run').innerText()).includes('Loading'),
        {
          timeout: 60_000,
        },
      )
      .toBe(true);
    return result.innerText();
  }

  test.each([
    { chainId: 8453, chainName: 'Base', symbol: 'USDT', whole: 40 },
    { chainId: 1, chainName: 'Ethereum', symbol: 'USDC', whole: 3 },
  ])(
    '$symbol stranded on $chainName comes back to the wallet there',
    async ({ chainId, chainName, symbol, whole }) => {
      const on = chainId === 1 ? chain : chain.others[chainId];
      const token = on.rescue.tokens[symbol];
      await on.strand(symbol, WALLET_ADDRESS, whole);
      const held = await balanceOf(on, token, WALLET_ADDRESS);
      await openRescue();
      const result = await rescue(WALLET_ADDRESS, chainName, new RegExp(`^${symbol} \\(`));
      const hash = /0x[0-9a-f]{64}/.exec(result)?.[0] as `0x${string}` | undefined;
      expect(hash, result).toBeTruthy();
      const receipt = await on.reader.waitForTransactionReceipt({ hash: hash! });
      expect(receipt.status).toBe('success');
      expect(receipt.to?.toLowerCase()).toBe(on.rescue.contract.toLowerCase());
      expect(await balanceOf(on, token, WALLET_ADDRESS)).toBe(held + BigInt(whole) * 1_000_000n);
      expect(await balanceOf(on, token, on.rescue.claim)).toBe(0n);
      if (chainId === 8453) await shotDesktopAndPhone(app.page, 'other-networks-rescue', card);
    },
    120_000,
  );

  test('a rescue for another L1 address is not permitted, and what the claim holds stays there', async () => {
    const base = chain.others[8453];
    const owner = '0x2B5AD5c4795c026514f8317c7a215E218DcCD6cF' as const; // private key 2's address
    await base.strand('USDbC', owner, 9);
    await openRescue();
    const result = await rescue(owner, 'Base', /^USDbC \(/);
    expect(result).toContain('Not permitted: Only the owner of the L1 address can rescue tokens');
    expect(await balanceOf(base, base.rescue.tokens.USDbC, base.rescue.claim)).toBe(9_000_000n);
    expect(await balanceOf(base, base.rescue.tokens.USDbC, owner)).toBe(0n);
  }, 120_000);
});
