// Browser-test stand-ins for the exchange's accounts and keys part, which the local exchange
// does not serve yet: requests of one page are answered from a small shared registry.
import type { Page, Route } from 'playwright-core';

const HEADERS = { 'access-control-allow-origin': '*', 'access-control-allow-headers': '*' };
const json = (route: Route, body: unknown) => route.fulfill({ json: body, headers: HEADERS });

export interface StandInRegistry {
  address: string;
  accountIndex: number;
  /** Key slot -> public key (hex). */
  keys: Map<number, string>;
  /** Transaction types posted, in order. */
  posted: number[];
}

export const createRegistry = (address: string, accountIndex: number): StandInRegistry => ({
  address,
  accountIndex,
  keys: new Map(),
  posted: [],
});

function publicKeyHex(raw: string | number[]): string {
  if (Array.isArray(raw)) return Buffer.from(raw).toString('hex');
  return (/^[0-9a-f]{80}$/i.test(raw) ? raw : Buffer.from(raw, 'base64').toString('hex')).toLowerCase();
}

/** One account for the address; with `registry.keys` its keys, changed by posted key changes. */
export async function standInAccounts(page: Page, registry: StandInRegistry): Promise<void> {
  const { address, accountIndex } = registry;
  await page.route('**/api/v1/account?**', (route) =>
    json(route, {
      code: 200,
      total: 1,
      accounts: [
        {
          code: 0,
          account_type: 0,
          index: accountIndex,
          l1_address: address,
          account_trading_mode: 0,
          metadata: {},
          positions: [],
          assets: [],
          shares: [],
        },
      ],
    }),
  );
  await page.route('**/api/v1/apikeys?**', (route) => {
    const slot = new URL(route.request().url()).searchParams.get('api_key_index');
    const api_keys = [...registry.keys]
      .filter(([i]) => slot === null || i === Number(slot))
      .map(([api_key_index, public_key]) => ({ account_index: accountIndex, api_key_index, nonce: 1, public_key }));
    return json(route, { code: 200, api_keys });
  });
  await page.route('**/api/v1/nextNonce?**', (route) => json(route, { code: 200, nonce: 0 }));
  await page.route('**/api/v1/sendTx', (route) => {
    if (route.request().method() === 'OPTIONS') return route.fulfill({ status: 204, headers: HEADERS });
    const form = new URLSearchParams(route.request().postData() ?? '');
    const type = Number(form.get('tx_type'));
    registry.posted.push(type);
    if (type === 8) {
      const info = JSON.parse(form.get('tx_info')!) as { PubKey: string | number[]; ApiKeyIndex: number };
      registry.keys.set(info.ApiKeyIndex, publicKeyHex(info.PubKey));
    }
    return json(route, { code: 200, tx_hash: 'ab'.repeat(40), predicted_execution_time_ms: 0, volume_quota_remaining: 0 });
  });
  // A looked-up transaction has executed (there is no stream to push it).
  await page.route('**/api/v1/tx?**', (route) => {
    const hash = new URL(route.request().url()).searchParams.get('value') ?? '';
    return json(route, { code: 200, hash, type: 8, info: '{}', event_info: '{}', status: 3 });
  });
}

/** Whether an exchange takes transactions (it answers 501 for every send while it has no accounts). */
async function registersApiKeys(origin: string): Promise<boolean> {
  try {
    const answer = await fetch(`${origin}/api/v1/sendTx`, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: 'tx_type=8&tx_info=%7B%7D',
    });
    return answer.status !== 501;
  } catch {
    return false;
  }
}
