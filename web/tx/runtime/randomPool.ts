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
    if (out.length > RANDOM_BLOCK) {
      for (let at = 0; at < out.length; at += SOURCE_LIMIT) this.source(out.subarray(at, at + SOURCE_LIMIT));
      return;
    }
    if (out.length > this.left) {
      this.source(this.block);
      this.left = RANDOM_BLOCK;
    }
    const from = RANDOM_BLOCK - this.left;
    out.set(this.block.subarray(from, from + out.length));
    this.block.fill(0, from, from + out.length);
    this.left -= out.length;
  }
}
