// Devnet builds carry a test wallet; everywhere else this whole branch folds away.
import { walletSettings } from '../settings';
import { memberOf } from '../../../core/memberOf';
import { LOCAL_GETH_CHAIN_ID } from '../../../app/session/chains';
import { parseRpcUrls } from '../../../app/session/rpcUrls';
import { appSettings } from '../../../app/settings';
import type { DevnetAccount } from '../../../../devnet/wallet/index';

// Private key 1: a value everyone knows, for devnet only (see devnet/wallet/README.md).
const DEVNET_TEST_KEY = `0x${'0'.repeat(63)}1` as const;

let installing: Promise<void> | null = null;

export function installDevnetWalletIfEnabled(): Promise<void> {
  if (import.meta.env.VITE_DEVNET !== '1' || typeof window === 'undefined') return Promise.resolve();
  installing ??= (async () => {
    const [{ createDevnetWallet, announceDevnetWallet }, { privateKeyToAccount }] = await Promise.all([
      import('../../../../devnet/wallet/index'),
      import('./devnetAccount'),
    ]);
    const key = (walletSettings.devnetWalletKey() || DEVNET_TEST_KEY) as `0x${string}`;
    let id = 0;
    const sender = (rpcUrl: string) => async (method: string, params: unknown[]) => {
      const response = await fetch(rpcUrl, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ jsonrpc: '2.0', id: ++id, method, params }),
      });
      const body: unknown = await response.json();
      const error = memberOf(body, 'error');
      if (error) throw new Error(String(memberOf(error, 'message') ?? 'RPC error'));
      return memberOf(body, 'result');
    };
    const rpcUrl = walletSettings.devnetWalletRpc();
    const chainId = Number(walletSettings.devnetWalletChainId()) || LOCAL_GETH_CHAIN_ID;
    // Every other chain of the client's RPC table is one the wallet can switch to.
    const otherChains = Object.fromEntries(
      Object.entries(parseRpcUrls(appSettings.rpcUrls))
        .filter(([chain, urls]) => /^\d+$/.test(chain) && Number(chain) !== chainId && urls.length > 0)
        .map(([chain, urls]) => [Number(chain), sender(urls[0])]),
    );
    // Deriving the address builds the curve's precomputed tables (tens of milliseconds): it
    // waits for the first request that needs the account instead of holding up start-up.
    let derived: DevnetAccount | undefined;
    const local = () => (derived ??= privateKeyToAccount(key));
    const account: DevnetAccount = {
      get address() {
        return local().address;
      },
      signMessage: (args) => local().signMessage(args),
      // viem types typed data per schema; the local wallet signs whatever the page asks.
      signTypedData: (typedData) => local().signTypedData(typedData as never),
      signTransaction: (tx) => local().signTransaction(tx),
    };
    const wallet = createDevnetWallet({ account, chainId, rpc: rpcUrl ? sender(rpcUrl) : undefined, otherChains });
    announceDevnetWallet(wallet);
    Object.assign(window, {
      __quorlinDevnetWallet: {
        refuseNext: wallet.refuseNext,
        prompts: wallet.prompts,
        holdNext: wallet.holdNext,
        answerHeld: wallet.answerHeld,
      },
    });
  })();
  return installing;
}
