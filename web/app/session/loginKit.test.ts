// @vitest-environment jsdom
// The login kit's wallet section: the discovered browser wallets in the recommended order (the
// last used one first), six at most, and none twice.
import { afterEach, describe, expect, it } from 'vitest';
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
