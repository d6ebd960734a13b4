// The module's secure random bytes, drawn from the page's source a block at a time: one
// getRandomValues call costs the page several microseconds whatever its size, and a signature
// needs only 40 bytes. Every byte is handed out once and wiped from the block as it goes.

/** Bytes drawn per call of the source; also the largest draw served from the block. */
export const RANDOM_BLOCK = 4096;
/** crypto.getRandomValues fills at most this many bytes per call. */
const SOURCE_LIMIT = 65536;

export type RandomSource = (out: Uint8Array) => void;

export class RandomPool {
  private readonly block = new Uint8Array(RANDOM_BLOCK);
  /** Bytes not yet handed out, at the block's end. */
  private left = 0;

  constructor(private readonly source: RandomSource) {}

  /** Fills `out` with bytes no other draw gets. */
  fill(out: Uint8Array): void {
    this.fillAt(out, 0, out.length);
  }

  /** Fills `length` bytes of `target` from `offset`, without a view of that range for small draws. */
  fillAt(target: Uint8Array, offset: number, length: number): void {
    if (length > RANDOM_BLOCK) {
      for (let at = 0; at < length; at += SOURCE_LIMIT)
        this.source(target.subarray(offset + at, offset + Math.min(length, at + SOURCE_LIMIT)));
      return;
    }
    if (length > this.left) {
      this.source(this.block);
      this.left = RANDOM_BLOCK;
    }
    const block = this.block;
    const from = RANDOM_BLOCK - this.left;
    for (let i = 0; i < length; i++) {
      target[offset + i] = block[from + i];
      block[from + i] = 0;
    }
    this.left -= length;
  }
}
