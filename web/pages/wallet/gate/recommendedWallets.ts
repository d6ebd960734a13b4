// The wallets a login kit recommends: the last one used first, six in all.
import { getItem } from '../../../core/storage/localStore';

export const LAST_WALLET_KEY = 'quorlin_last_wallet';
const RECOMMENDED_WALLETS = ['coinbase', 'okxwallet', 'metamask', 'binance', 'rabby', 'phantomevm'] as const;
const SHOWN = 6;

export function recommendedWallets(lastWallet: string | null = getItem(LAST_WALLET_KEY)): string[] {
  if (!lastWallet) return [...RECOMMENDED_WALLETS];
  return [lastWallet, ...RECOMMENDED_WALLETS.filter((w) => w !== lastWallet)].slice(0, SHOWN);
}
