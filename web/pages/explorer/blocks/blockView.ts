// What the block page shows, from the block query, the chain's head and how long it has waited.
const NEAR_HEAD_BLOCKS = 1_000;
/** How long the page waits for the chain's height before it says so and stops waiting. */
export const HEIGHT_WAIT_MS = 15_000;

export type BlockView = 'loading' | 'indexing' | 'not-found' | 'block' | 'no-height';

export interface BlockViewInput {
  routeValue: string;
  queryPending: boolean;
  queryFailed: boolean;
  hasBlock: boolean;
  /** The latest height once the height channel is acknowledged, else null. */
  height: number | null;
  waitedOut: boolean;
}

// Near the head on either side: a block the explorer has not indexed yet is a recent one. A number far
// below the head (before the chain's first block, or not a block number at all) is simply not found.
const isNearHead = (routeValue: string, height: number) => {
  const n = Number(routeValue);
  return Number.isInteger(n) && n >= 0 && n > height - NEAR_HEAD_BLOCKS && n < height + NEAR_HEAD_BLOCKS;
};

export function blockView({ routeValue, queryPending, queryFailed, hasBlock, height, waitedOut }: BlockViewInput): BlockView {
  const ready = height !== null && height !== 0;
  if (queryPending) return 'loading';
  if (!ready) {
    if (!waitedOut) return 'loading';
    // Without a head the page cannot tell a block still being indexed from one that will never exist.
    return hasBlock ? 'block' : 'no-height';
  }
  if (queryFailed) return isNearHead(routeValue, height) ? 'indexing' : 'not-found';
  return hasBlock ? 'block' : 'not-found';
}
