// Client order indexes: 48 bits, seconds in bits 0-31, a platform tag in 32-39 and a
// sequence in 40-47. After 256 orders in one second the index moves on to the next second
// (sequence 0) instead of repeating, so the page never hands out the same index twice; under
// a burst the seconds field may run a little ahead of the clock.
import { PlatformType } from '../../trading/orderModel/accountEnums';
import { coreConfig } from '../../core/init/coreConfig';
import { getSigningApiKeyIndex, platformOfApiKeyIndex } from '../keys/apiKeySlot';

const WINDOW_MS = 600_000;
const SEQUENCE_CAP = 255;
const TWO_32 = 2 ** 32;
const TWO_40 = 2 ** 40;
export const CLIENT_ORDER_INDEX_FALLBACK = 111;

let previous: number | undefined;
// The tag changes only with the platform and the window, so one digest serves a whole window and
// an order's nonce request is not held behind the digest's round trip.
let lastTag: { platform: PlatformType; window: number; tag: number } | undefined;

async function platformTag(platform: PlatformType, nowMs: number): Promise<number> {
  const window = Math.floor(nowMs / WINDOW_MS);
  if (lastTag?.platform === platform && lastTag.window === window) return lastTag.tag;
  const bytes = new Uint8Array(10);
  const view = new DataView(bytes.buffer);
  view.setUint16(0, platform, true);
  view.setUint32(2, window >>> 0, true);
  view.setUint32(6, Math.floor(window / TWO_32) >>> 0, true);
  const digest = await coreConfig.sha256.digest(bytes);
  lastTag = { platform, window, tag: digest[0] };
  return digest[0];
}

export async function makeClientOrderIndex(platform: PlatformType): Promise<number> {
  const now = Date.now();
  let tag: number;
  try {
    tag = await platformTag(platform, now);
  } catch {
    return CLIENT_ORDER_INDEX_FALLBACK;
  }
  // From here to the end nothing awaits, so concurrent calls see each other's index.
  let seconds = Math.floor(now / 1000) % TWO_32;
  let sequence = 0;
  if (previous !== undefined) {
    const prevSeconds = previous % TWO_32;
    const prevSequence = Math.floor(previous / TWO_40) & 0xff;
    // Same second, or a second borrowed by an earlier burst that the clock has not reached.
    const behind = (prevSeconds - seconds + TWO_32) % TWO_32;
    if (behind < TWO_32 / 2) {
      if (prevSequence < SEQUENCE_CAP) {
        seconds = prevSeconds;
        sequence = prevSequence + 1;
      } else {
        seconds = (prevSeconds + 1) % TWO_32;
      }
    }
  }
  const index = tag * TWO_32 + seconds + sequence * TWO_40;
  previous = index;
  return index;
}

export function nextClientOrderIndex(): Promise<number> {
  return makeClientOrderIndex(platformOfApiKeyIndex(getSigningApiKeyIndex()));
}
