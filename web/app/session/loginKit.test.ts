// @vitest-environment jsdom
// The login kit's wallet section: the discovered browser wallets in the recommended order (the
// last used one first), six at most, and none twice. Its profile panel's account deletion, which
// signs the kit out once the service has forgotten the account.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDevnetLoginKit } from '../../../devnet/login/index';
import { recommendedWallets } from '../../pages/wallet/gate/recommendedWallets';

const announce = (rdns: string, name: string) =>
  window.dispatchEvent(new CustomEvent('eip6963:announceProvider', { detail: { info: { rdns, name, icon: '' }, provider: {} } }));

function listed(lastWallet: string | null): string[] {
  const kit = createDevnetLoginKit({ serviceUrl: 'http://127.0.0.1:9/login' });
  for (const [rdns, name] of [
    ['org.example.other', 'Other'],
    ['io.rabby', 'Rabby'],
    ['io.metamask', 'MetaMask'],
    ['org.quorlin.devnet-wallet', 'Devnet Wallet'],
    ['com.coinbase.wallet', 'Coinbase'],
    ['app.phantom', 'Phantom'],
    ['com.okex.wallet', 'OKX'],
    ['com.binance.wallet', 'Binance'],
  ])
    announce(rdns, name);
  kit.configure(
    { environmentId: 'e', appName: 'Quorlin', recommendedWallets: () => recommendedWallets(lastWallet), walletsShown: 6, chainId: 1 },
    { onWalletSelected: async () => {}, onAuthSuccess: () => {} },
  );
  kit.openSignIn();
  return [...document.querySelectorAll('[data-testid="login-kit-widget"] .dlk-wallet')].map((b) => b.textContent ?? '');
}

afterEach(() => {
  document.body.innerHTML = '';
  sessionStorage.clear();
  vi.unstubAllGlobals();
});

describe('login kit wallet section', () => {
  it.each([
    [null, ['Coinbase', 'OKX', 'MetaMask', 'Binance', 'Rabby', 'Phantom']],
    ['rabby', ['Rabby', 'Coinbase', 'OKX', 'MetaMask', 'Binance', 'Phantom']],
    // A last wallet outside the recommended six still comes first; the sixth recommended one drops out.
    ['devnetwallet', ['Devnet Wallet', 'Coinbase', 'OKX', 'MetaMask', 'Binance', 'Rabby']],
  ])('last wallet %s', (last, expected) => {
    expect(listed(last)).toEqual(expected);
  });
});

const ADDRESS = '0x00000000000000000000000000000000000a11ce';

async function signedInKit(showAccountDeletion: boolean) {
  const calls: { path: string; body: Record<string, unknown> }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: { body: string }) => {
      const path = new URL(url).pathname.replace('/login', '');
      calls.push({ path, body: JSON.parse(init.body) as Record<string, unknown> });
      const answer = path === '/session' ? { email: 'a@example.com', address: ADDRESS, kind: 'embedded-v2' } : {};
      return new Response(JSON.stringify(answer), { status: 200 });
    }),
  );
  sessionStorage.setItem('quorlin-devnet-login-session', 'tab-token');
  const kit = createDevnetLoginKit({ serviceUrl: 'http://127.0.0.1:9/login' });
  kit.configure(
    { environmentId: 'e', appName: 'Quorlin', recommendedWallets: () => [], walletsShown: 6, chainId: 1, showAccountDeletion },
    { onWalletSelected: async () => {}, onAuthSuccess: () => {} },
  );
  await kit.restore();
  const accounts: unknown[] = [];
  kit.provider.on('accountsChanged', (a) => accounts.push(a));
  kit.openProfile();
  return { kit, calls, accounts };
}
const button = (id: string) => document.querySelector<HTMLButtonElement>(`[data-testid="${id}"]`)!;
const shown = (id: string) => !button(id).closest('.dlk-hidden');

describe('login kit confirm step', () => {
  it('sends nothing before the yes, refuses on Reject or Escape, and never prompts for another chain', async () => {
    const { kit, calls } = await signedInKit(false);
    kit.close();
    const tx = { from: ADDRESS, to: '0x00000000000000000000000000000000000000b0', data: '0x095ea7b3' };
    const ask = (t: object) =>
      kit.provider.request({ method: 'eth_sendTransaction', params: [t] }).then(
        (hash) => ({ hash, code: 0 }),
        (e: { code: number }) => ({ hash: null, code: e.code }),
      );
    const step = () => document.querySelector('[data-testid="login-kit-confirm"]');

    const rejected = ask(tx);
    await vi.waitFor(() => expect(step()).not.toBeNull());
    button('login-kit-confirm-reject').click();
    expect(await rejected).toEqual({ hash: null, code: 4001 });
    const escaped = ask(tx);
    await vi.waitFor(() => expect(step()).not.toBeNull());
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(await escaped).toEqual({ hash: null, code: 4001 });
    expect(await ask({ ...tx, chainId: '0x5' })).toEqual({ hash: null, code: 4901 });
    expect(await ask({ ...tx, from: '0x00000000000000000000000000000000000b0b0b' })).toEqual({ hash: null, code: 4100 });
    expect(await ask({ ...tx, to: undefined })).toEqual({ hash: null, code: -32602 });
    expect(calls.map((c) => c.path)).toEqual(['/session']);

    const accepted = ask(tx);
    await vi.waitFor(() => expect(step()).not.toBeNull());
    button('login-kit-confirm-accept').click();
    expect((await accepted).code).toBe(0);
    expect(calls.at(-1)).toEqual({ path: '/send', body: { token: 'tab-token', transaction: { ...tx, chainId: '0x1' } } });
  });
});

describe('login kit account deletion', () => {
  it('is offered only when the host shows it', async () => {
    await signedInKit(false);
    expect(shown('login-kit-profile-delete')).toBe(false);
    document.body.innerHTML = '';
    await signedInKit(true);
    expect(shown('login-kit-profile-delete')).toBe(true);
  });

  it('asks once more, then deletes with the tab session and signs the kit out', async () => {
    const { kit, calls, accounts } = await signedInKit(true);
    button('login-kit-profile-delete').click();
    expect(shown('login-kit-profile-delete-confirm')).toBe(true);
    // Keeping the account goes back without a call.
    button('login-kit-profile-delete-keep').click();
    expect(calls.map((c) => c.path)).toEqual(['/session']);
    button('login-kit-profile-delete').click();
    button('login-kit-profile-delete-confirm').click();
    await vi.waitFor(() => expect(kit.user()).toBeNull());
    expect(calls.at(-1)).toEqual({ path: '/delete', body: { token: 'tab-token' } });
    expect(accounts).toEqual([[]]);
    expect(sessionStorage.getItem('quorlin-devnet-login-session')).toBeNull();
    expect(document.querySelector('[data-testid="login-kit-profile"]')).toBeNull();
  });
});
