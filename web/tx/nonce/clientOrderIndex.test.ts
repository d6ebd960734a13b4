// Client order indexes under a fixed clock: known values, sequences within a second, and
// no repeat after 256 orders in one second.
import { createHash } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PlatformType } from '../../trading/orderModel/accountEnums';
import { SHA256_NOT_INITIALIZED } from '../../core/init/coreConfig';

const T = 1_700_000_000_000;
const SECONDS = 1_700_000_000;
const realSha256 = { digest: async (b: Uint8Array) => new Uint8Array(createHash('sha256').update(b).digest()) };

// A fresh generator memory per test.
async function generator() {
  vi.resetModules();
  const core = await import('../../core/init/coreConfig');
  core.coreConfig.sha256 = realSha256;
  return { ...(await import('./clientOrderIndex')), coreConfig: core.coreConfig };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(T);
});
afterEach(() => vi.useRealTimers());

// The generator's first import takes seconds when the machine is busy.
describe('makeClientOrderIndex', { timeout: 30_000 }, () => {
  it.each([
    [PlatformType.PlatformWeb, 839_218_622_720, 1_938_730_250_496],
    [PlatformType.PlatformMobileBrowser, 444_081_631_488, 444_081_631_488 + 2 ** 40],
  ])('platform %i at a fixed time gives the known first and second index', async (platform, first, second) => {
    const { makeClientOrderIndex } = await generator();
    expect(await makeClientOrderIndex(platform)).toBe(first);
    expect(await makeClientOrderIndex(platform)).toBe(second);
  });

  it('never repeats within a burst: after sequence 255 it moves on to the next second', async () => {
    const { makeClientOrderIndex } = await generator();
    const burst = await Promise.all(Array.from({ length: 600 }, () => makeClientOrderIndex(PlatformType.PlatformWeb)));
    expect(new Set(burst).size).toBe(600);
    const seconds = (i: number) => burst[i] % 2 ** 32;
    const sequence = (i: number) => Math.floor(burst[i] / 2 ** 40);
    expect([seconds(255), sequence(255)]).toEqual([SECONDS, 255]);
    expect([seconds(256), sequence(256)]).toEqual([SECONDS + 1, 0]);
    expect(burst.every((v) => v <= 2 ** 48 - 1)).toBe(true);
    // When the clock reaches the borrowed second, counting goes on from there.
    vi.setSystemTime(T + 1000);
    const next = await makeClientOrderIndex(PlatformType.PlatformWeb);
    expect(burst).not.toContain(next);
    vi.setSystemTime(T + 5000);
    const later = await makeClientOrderIndex(PlatformType.PlatformWeb);
    expect([later % 2 ** 32, Math.floor(later / 2 ** 40)]).toEqual([SECONDS + 5, 0]);
  });

  it('asks for one digest per platform and 10-minute window', async () => {
    const { makeClientOrderIndex, coreConfig: config } = await generator();
    const digest = vi.fn(realSha256.digest);
    config.sha256 = { digest };
    await makeClientOrderIndex(PlatformType.PlatformWeb);
    vi.setSystemTime(T + 399_000); // the window of T ends 400 s later
    await makeClientOrderIndex(PlatformType.PlatformWeb);
    expect(digest).toHaveBeenCalledTimes(1);
    await makeClientOrderIndex(PlatformType.PlatformMobileBrowser);
    vi.setSystemTime(T + 400_000);
    const nextWindow = await makeClientOrderIndex(PlatformType.PlatformWeb);
    expect(digest).toHaveBeenCalledTimes(3);
    // The tag of the next window is its own digest's.
    const window = Math.floor((T + 400_000) / 600_000);
    const bytes = Buffer.alloc(10);
    bytes.writeUInt32LE(window, 2);
    expect(Math.floor(nextWindow / 2 ** 32) % 256).toBe(createHash('sha256').update(bytes).digest()[0]);
  });

  it('without SHA-256 gives 111 and leaves the memory alone', async () => {
    const { makeClientOrderIndex, coreConfig: config } = await generator();
    config.sha256 = { digest: () => Promise.reject(new Error(SHA256_NOT_INITIALIZED)) };
    expect(await makeClientOrderIndex(PlatformType.PlatformWeb)).toBe(111);
    config.sha256 = realSha256;
    expect(await makeClientOrderIndex(PlatformType.PlatformWeb)).toBe(839_218_622_720);
  });
});
