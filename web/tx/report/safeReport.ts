// Every report that leaves web/tx goes through here: signatures, seeds, private keys and
// tokens must never reach the error-reporting service, whatever text or tag carries them.
import { coreConfig } from '../../core/init/coreConfig';

const SECRET_TAG = /sig|seed|token|prv|private|auth/i;
// Runs long enough to be key material: hex (seeds, signatures, tokens end in 160 hex digits)
// and base64 (the transaction JSON's Sig).
const LONG_HEX = /(0x)?[0-9a-fA-F]{32,}/g;
const LONG_BASE64 = /[A-Za-z0-9+/]{40,}={0,2}/g;
/** Tags that are identifiers, not secrets, and keep their hex. */
const PUBLIC_HEX_TAGS = new Set(['txHash']);

export const REDACTED = '[redacted]';

function scrubText(text: string): string {
  return text.replace(LONG_BASE64, REDACTED).replace(LONG_HEX, REDACTED);
}

function scrubTags(tags: Record<string, unknown>): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(tags)) {
    if (SECRET_TAG.test(key)) continue;
    if (typeof value === 'string') out[key] = PUBLIC_HEX_TAGS.has(key) ? value : scrubText(value);
    else if (value === null || ['number', 'boolean', 'undefined'].includes(typeof value)) out[key] = value;
    else out[key] = scrubText(JSON.stringify(value) ?? '');
  }
  return out;
}

function scrubError(error: unknown): unknown {
  if (!(error instanceof Error)) return typeof error === 'string' ? scrubText(error) : error;
  const message = scrubText(error.message);
  if (message === error.message) return error;
  const copy = new Error(message);
  copy.name = error.name;
  copy.stack = error.stack?.split(error.message).join(message);
  return copy;
}

/** Reports an error with tags, after taking secrets out of both. */
export function reportError(error: unknown, tags: Record<string, unknown> = {}): void {
  try {
    coreConfig.captureException(scrubError(error), scrubTags(tags));
  } catch {
    /* reporting never breaks the caller */
  }
}
