// A wallet connected by the user's choice (not a reconnect): remembered for the wallet lists,
// reported, and followed by the account pick.
import { useAppStore } from '../../../core/store';
import { setItem } from '../../../core/storage/localStore';
import { track } from '../../../app/session/walletEvents';
import { LAST_WALLET_KEY } from './recommendedWallets';

export function walletConnected(walletKey: string, method: 'wallet_added' | 'auth_success'): void {
  setItem(LAST_WALLET_KEY, walletKey);
  useAppStore.setState({ didJustConnect: true, showWalletOptions: false });
  track('CONNECT_WALLET_CONNECTED', { walletKey, method });
}
