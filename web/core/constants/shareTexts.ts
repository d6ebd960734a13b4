// The product's social handle and share targets are deployment settings.
const env = import.meta.env as Record<string, string | undefined>;
const X_HANDLE = env.VITE_X_HANDLE ?? 'Quorlin';
export const MESSAGING_SHARE_URL = env.VITE_MESSAGING_SHARE_URL ?? '';
export const X_POST_INTENT_URL = env.VITE_X_POST_INTENT_URL ?? '';

export const referralShareText = 'Trade perps on Quorlin! Join me with my referral code 🚀\n';
export const referralShareTextForX = `Trade perps on ${X_HANDLE}! Join me with my referral code 🚀\n`;
export const tradeShareText = `Trade perps on ${X_HANDLE}!\n`;

export function getTradeShareText(symbol?: string): string {
  return symbol ? `Trade $${symbol} on ${X_HANDLE}!\n` : tradeShareText;
}
