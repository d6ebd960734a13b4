// Nonces reserved inside the page, per account and key slot. The exchange counts a nonce
// only once it has a transaction for it, so two sends started together would both be told
// the same next nonce; the book hands out the larger of the exchange's answer and the one
// after its own open reservations. A reservation ends when its transaction has been seen by
// the exchange (used) or refused before that (unused, and the nonce goes back).

export type NonceSource = (accountIndex: number, apiKeyIndex: number) => Promise<number>;

interface Lane {
  /** The next nonce after the open reservations; trusted only while some are open. */
  next: number | undefined;
  open: number;
  /** Fetches run one after another so two reservations never read the same state. */
  queue: Promise<unknown>;
}

export interface NonceReservation {
  readonly accountIndex: number;
  readonly apiKeyIndex: number;
  /** The first reserved nonce; a batch owns nonce to nonce + count - 1. */
  readonly nonce: number;
  readonly count: number;
  /** Ends the reservation; repeated calls do nothing. */
  settle(used: boolean): void;
}

export class NonceBook {
  private readonly lanes = new Map<string, Lane>();

  constructor(private readonly source: NonceSource) {}

  private lane(accountIndex: number, apiKeyIndex: number): Lane {
    const key = `${accountIndex}:${apiKeyIndex}`;
    let lane = this.lanes.get(key);
    if (!lane) {
      lane = { next: undefined, open: 0, queue: Promise.resolve() };
      this.lanes.set(key, lane);
    }
    return lane;
  }

  private async nextFrom(lane: Lane, accountIndex: number, apiKeyIndex: number): Promise<number> {
    const fetched = await this.source(accountIndex, apiKeyIndex);
    return lane.open > 0 && lane.next !== undefined && lane.next > fetched ? lane.next : fetched;
  }

  /** The next nonce as this page knows it, without reserving it. */
  peek(accountIndex: number, apiKeyIndex: number): Promise<number> {
    const lane = this.lane(accountIndex, apiKeyIndex);
    const result = lane.queue.then(() => this.nextFrom(lane, accountIndex, apiKeyIndex));
    lane.queue = result.catch(() => {});
    return result;
  }

  reserve(accountIndex: number, apiKeyIndex: number, count = 1): Promise<NonceReservation> {
    const lane = this.lane(accountIndex, apiKeyIndex);
    const result = lane.queue.then(async () => {
      const nonce = await this.nextFrom(lane, accountIndex, apiKeyIndex);
      lane.next = nonce + count;
      lane.open++;
      let settled = false;
      return {
        accountIndex,
        apiKeyIndex,
        nonce,
        count,
        settle: (used: boolean) => {
          if (settled) return;
          settled = true;
          lane.open--;
          if (!used) {
            // The top reservation gives its nonces back; a hole lower down makes the
            // exchange authoritative again, since later nonces cannot execute before it.
            lane.next = lane.next === nonce + count ? nonce : undefined;
          }
          if (lane.open === 0) lane.next = undefined;
        },
      } satisfies NonceReservation;
    });
    lane.queue = result.catch(() => {});
    return result;
  }
}
