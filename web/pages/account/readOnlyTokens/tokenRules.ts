// The read-only token form's rules, kept free of React.
import { sanitizeDecimalText } from '../../../core/format';

const MAX_TOKEN_DAYS = 3650;
export const READ_SCOPE = 'read.*';
const DAY_S = 86_400;

/** The days field's next text: digits only, capped at ten years; null ignores the keystroke. */
export function nextDaysText(raw: string): string | null {
  const text = sanitizeDecimalText(raw, 0);
  if (text === null) return null;
  if (text === '') return '';
  return String(Math.min(MAX_TOKEN_DAYS, Number(text)));
}

export const daysValue = (text: string) => (text === '' ? 0 : Number(text));

export function canCreateToken(name: string, daysText: string): boolean {
  return name.trim() !== '' && daysValue(daysText) > 0;
}

/** Unix seconds `days` whole days from now. */
export function tokenExpiry(days: number, nowMs: number): number {
  return Math.floor(nowMs / 1000) + Math.min(days, MAX_TOKEN_DAYS) * DAY_S;
}

export interface TokenRecord {
  token_id: number;
  name?: string | null;
  expiry: number;
  sub_account_access: boolean;
  revoked: boolean;
}

export const liveTokens = <T extends { revoked?: boolean }>(tokens: readonly T[]) => tokens.filter((t) => !t.revoked);
