// One tab per browser leads the strategies: the holder of a Web Lock kept for the tab's whole life.
const LOCK_NAME = 'quorlin-strategy-engine';

export interface LockManagerLike {
  request(
    name: string,
    options: { mode: 'exclusive'; ifAvailable?: boolean },
    callback: (lock: unknown) => Promise<unknown>,
  ): Promise<unknown>;
}

export interface Leadership {
  isLeader(): boolean;
  /** Leads now if nobody else does; true when this tab leads. */
  tryLead(): Promise<boolean>;
}

/**
 * Every tab queues for the lock, so when the leader closes the next open tab takes over at
 * once and owns the records; `tryLead` answers at once whether this tab leads.
 */
export function createLeadership(locks: LockManagerLike | undefined, onLead: () => void): Leadership {
  let leader = false;
  let granted: () => void = () => {};
  const led = new Promise<void>((resolve) => (granted = resolve));
  const hold = () => {
    leader = true;
    onLead();
    granted();
    return new Promise<never>(() => {});
  };
  // No locks: this browser cannot tell tabs apart, so the tab leads alone from the start and
  // ends at once what an earlier page left running.
  if (!locks) void hold();
  else locks.request(LOCK_NAME, { mode: 'exclusive' }, hold).catch(() => {});
  return {
    isLeader: () => leader,
    async tryLead() {
      if (leader || !locks) return leader;
      const free = await locks
        .request(LOCK_NAME, { mode: 'exclusive', ifAvailable: true }, async (lock) => lock !== null)
        .catch(() => false);
      // A free lock goes next to the first queued request: ours, unless another tab queued first.
      if (free) await Promise.race([led, new Promise((r) => setTimeout(r, 1_000))]);
      return leader;
    },
  };
}
