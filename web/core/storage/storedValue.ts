import type * as z from 'zod/v4-mini';
import { getItem } from './localStore';

/** What a reader of a JSON key found: a valid value, or nothing. */
export type StoredValue<T> = { found: true; value: T } | { found: false };

export const NOT_FOUND: StoredValue<never> = { found: false };

/** Missing keys, unparsable text and values of the wrong shape all read as nothing. */
export function readJson<T>(key: string, schema: z.ZodMiniType<T>): StoredValue<T> {
  const text = getItem(key);
  if (text === null) return NOT_FOUND;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return NOT_FOUND;
  }
  const result = schema.safeParse(parsed);
  return result.success ? { found: true, value: result.data } : NOT_FOUND;
}
