// The random block: draws are served from one call of the source per block, no byte is
// handed out twice, and draws larger than a block go to the source itself.
import { describe, expect, it, vi } from 'vitest';
import { RANDOM_BLOCK, RandomPool } from './randomPool';

// A source whose bytes are a running count (mod 256), so repeats and gaps show.
function countingSource() {
  let next = 0;
  return vi.fn((out: Uint8Array) => {
    for (let i = 0; i < out.length; i++) out[i] = next++ & 0xff;
  });
}

describe('RandomPool', () => {
  it('serves a block of 40-byte draws from one call and hands each byte out once', () => {
    const source = countingSource();
    const pool = new RandomPool(source);
    const draws = Array.from({ length: Math.floor(RANDOM_BLOCK / 40) }, () => {
      const out = new Uint8Array(40);
      pool.fill(out);
      return out;
    });
    expect(source).toHaveBeenCalledTimes(1);
    const all = draws.flatMap((d) => [...d]);
    expect(all).toEqual(Array.from({ length: all.length }, (_, i) => i & 0xff));
    // The next draw does not fit in what is left: a fresh block, not the tail of the old one.
    const out = new Uint8Array(40);
    pool.fill(out);
    expect(source).toHaveBeenCalledTimes(2);
    expect(out[0]).toBe(RANDOM_BLOCK & 0xff);
  });

  it('wipes what it handed out from its block', () => {
    const pool = new RandomPool((out) => out.fill(0xaa));
    pool.fill(new Uint8Array(100));
    const block = (pool as unknown as { block: Uint8Array }).block;
    expect(block.subarray(0, 100).every((b) => b === 0)).toBe(true);
    expect(block.subarray(100).every((b) => b === 0xaa)).toBe(true);
  });

  it.each([RANDOM_BLOCK + 1, 65536 * 2 + 5])('draws %i bytes straight from the source, in pieces it accepts', (size) => {
    const source = countingSource();
    const pool = new RandomPool(source);
    const out = new Uint8Array(size);
    pool.fill(out);
    expect(source.mock.calls.every(([piece]) => piece.length <= 65536)).toBe(true);
    expect(out[size - 1]).toBe((size - 1) & 0xff);
  });
});
