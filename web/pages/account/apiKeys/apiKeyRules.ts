// The slot and maker-only rules of the API keys page, kept free of React.
import { sanitizeDecimalText } from '../../../core/format';
import { MAX_USER_API_KEY_INDEX, MIN_USER_API_KEY_INDEX } from '../../../tx/keys/apiKeySlot';

const MAKER_ONLY_RATE_LIMIT_MS = 3_600_000;
const SLOT_LABEL_KEYS = ['desktop', 'qr', 'mobile_browser', 'mobile_app'] as const;

export interface KeyRecord {
  api_key_index: number;
  public_key?: string | null;
  /** Left open by the exchange: read with Number(). */
  transaction_time?: unknown;
}

/** The slot field's next text: digits only, capped at the last user slot; null ignores the keystroke. */
export function nextSlotText(raw: string): string | null {
  const text = sanitizeDecimalText(raw, 0);
  if (text === null) return null;
  if (text === '') return '';
  return String(Math.min(MAX_USER_API_KEY_INDEX, Number(text)));
}

/** The slot a run acts on: the fixed slot of a refresh, else the typed one. */
export function targetSlot(fixedSlot: number | null, typed: string): number | null {
  if (fixedSlot !== null) return fixedSlot;
  return typed === '' ? null : Number(typed);
}

export const canGenerate = (slot: number | null) => slot !== null && slot >= MIN_USER_API_KEY_INDEX;

/** Whether the newest change among the maker-only keys is less than an hour old. */
export function makerOnlyRateLimited(keys: readonly KeyRecord[], makerOnly: readonly number[], nowMs: number): boolean {
  let newest: number | null = null;
  for (const k of keys) {
    if (!makerOnly.includes(k.api_key_index)) continue;
    const ms = Number(k.transaction_time ?? 0) / 1000;
    newest = newest === null ? ms : Math.max(newest, ms);
  }
  return newest !== null && nowMs - newest < MAKER_ONLY_RATE_LIMIT_MS;
}

export function isMakerOnly(keys: readonly KeyRecord[], makerOnly: readonly number[], slot: number | null): boolean {
  return slot !== null && keys.some((k) => k.api_key_index === slot) && makerOnly.includes(slot);
}

/** The list to send when the box differs from the slot's state, else null (no change). */
export function nextMakerOnlyList(
  makerOnly: readonly number[],
  slot: number | null,
  ticked: boolean,
  current: boolean,
  premium: boolean,
): number[] | null {
  if (!premium || slot === null || ticked === current) return null;
  const rest = makerOnly.filter((s) => s !== slot);
  return (ticked ? [...rest, slot] : rest).sort((a, b) => a - b);
}

/** "0 (Desktop)" for the device slots, the bare number for the others. */
export function slotLabel(slot: number, t: (key: string) => string): string {
  const key = SLOT_LABEL_KEYS[slot];
  return key ? `${slot} (${t(key)})` : String(slot);
}

/** First 6 and last 4 characters, as keys and tokens are shown. */
