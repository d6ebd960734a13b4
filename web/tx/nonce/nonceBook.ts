// Nonces reserved inside the page, per account and key slot.
//
// The exchange counts a nonce only once it has a transaction for it, and its answer to a
// nonce request may have been made before this page's last transaction was applied. So the
// book keeps a floor, one past the highest nonce it handed out that is still held or was used,
// and never hands out less, whatever the exchange says; it takes the exchange's answer only
// when that is higher (another device sent meanwhile).
//
// The exchange also takes a key's nonces strictly in order, so each reservation has a turn:
// its transaction is posted only once the one holding the nonce before it has been posted or
// given up. Signing needs no turn.
//
// When nonces already handed out stop fitting (an earlier transaction was refused or expired,
// a held nonce was let go), the book starts a new generation: reservations not yet posted turn
// stale and their senders sign again with fresh nonces; they never ran, so nothing is sent twice.

export type NonceSource = (accountIndex: number, apiKeyIndex: number) => Promise<number>;

interface Held {
  readonly nonce: number;
  readonly end: number;
  readonly generation: number;
  /** The exchange has taken the transaction (it may still be running). */
  posted: boolean;
  /** Lets the reservation holding the next nonce go. */
  readonly pass: () => void;
}

interface Lane {
  /** One past the highest nonce of a transaction the exchange took (or may still run). */
  used: number;
  /** Reservations not yet ended. */
  open: Set<Held>;
  /** Turns not yet passed on, by the nonce that follows them. */
  turns: Map<number, Promise<void>>;
  /** Bumped whenever nonces handed out but not yet posted stop being valid. */
  generation: number;
}

export interface NonceReservation {
  readonly accountIndex: number;
  readonly apiKeyIndex: number;
  /** The first reserved nonce; a batch owns nonce to nonce + count - 1. */
  readonly nonce: number;
  readonly count: number;
  /**
   * The key's nonces were handed out afresh after this one was made (an earlier transaction
   * was refused, a hold ended): sign again with a new reservation instead of posting.
   */
  readonly stale: boolean;
  /** Resolves once the transaction holding the nonce before this one was posted or given up. */
  turn(): Promise<void>;
  /** The exchange took the post: the next nonce's transaction may go. Repeated calls do nothing. */
  posted(): void;
  /**
   * Ends the reservation (and passes its turn on). Unused nonces go back; reservations after
   * them that were not posted yet turn stale, as their nonces would leave a gap. Repeated
   * calls do nothing.
   */
  settle(used: boolean): void;
  /**
   * Ends the reservation unused and stops trusting what the page counted: the exchange refused
   * the nonce, or the transaction expired without running. The next nonce is the exchange's.
   */
  resync(): void;
}

const passed = Promise.resolve();

export class NonceBook {
  private readonly lanes = new Map<string, Lane>();

  constructor(private readonly source: NonceSource) {}

  private lane(accountIndex: number, apiKeyIndex: number): Lane {
    const key = `${accountIndex}:${apiKeyIndex}`;
    let lane = this.lanes.get(key);
    if (!lane) {
      lane = { used: 0, open: new Set(), turns: new Map(), generation: 0 };
      this.lanes.set(key, lane);
    }
    return lane;
  }

  private static floor(lane: Lane): number {
    let floor = lane.used;
    for (const held of lane.open) floor = Math.max(floor, held.end);
    return floor;
  }

  /**
   * Nonces handed out but not posted are void from here on: their holders wake, see they are
   * stale and reserve again; posted ones stay counted, since the exchange has them.
   */
  private static renew(lane: Lane): void {
    lane.generation++;
    lane.turns = new Map();
    for (const held of lane.open) {
      if (held.posted) continue;
      lane.open.delete(held);
      held.pass();
    }
  }

  /** Forgets every floor and turn, as a freshly loaded page would. */
  reset(): void {
    this.lanes.clear();
  }

  /** The next nonce as this page knows it, without reserving it. */
  async peek(accountIndex: number, apiKeyIndex: number): Promise<number> {
    const lane = this.lane(accountIndex, apiKeyIndex);
    const fetched = await this.source(accountIndex, apiKeyIndex);
    return Math.max(fetched, NonceBook.floor(lane));
  }

  async reserve(accountIndex: number, apiKeyIndex: number, count = 1): Promise<NonceReservation> {
    const lane = this.lane(accountIndex, apiKeyIndex);
    const fetched = await this.source(accountIndex, apiKeyIndex);
    // Nothing awaits from here on, so reservations whose answers arrive together see each other.
    return NonceBook.take(lane, accountIndex, apiKeyIndex, Math.max(fetched, NonceBook.floor(lane)), count);
  }

  /**
   * Reserves `nonce` only if it is still the key's next one; otherwise reserves nothing, so a
   * transaction already signed for that nonce elsewhere (a wallet's text) is known to be stale.
   */
  async reserveExactly(accountIndex: number, apiKeyIndex: number, nonce: number): Promise<NonceReservation | undefined> {
    const lane = this.lane(accountIndex, apiKeyIndex);
    const fetched = await this.source(accountIndex, apiKeyIndex);
    if (Math.max(fetched, NonceBook.floor(lane)) !== nonce) return undefined;
    return NonceBook.take(lane, accountIndex, apiKeyIndex, nonce, 1);
  }

  private static take(lane: Lane, accountIndex: number, apiKeyIndex: number, nonce: number, count: number): NonceReservation {
    const turns = lane.turns;
    const before = turns.get(nonce) ?? passed;
    let pass!: () => void;
    const mine = new Promise<void>((resolve) => (pass = resolve));
    const passOn = () => {
      pass();
      if (turns.get(nonce + count) === mine) turns.delete(nonce + count);
    };
    const held: Held = { nonce, end: nonce + count, generation: lane.generation, posted: false, pass: passOn };
    lane.open.add(held);
    turns.set(held.end, mine);

    let ended = false;
    const end = (used: boolean, resync: boolean) => {
      if (ended) return;
      ended = true;
      lane.open.delete(held);
      if (used) lane.used = Math.max(lane.used, held.end);
      const current = held.generation === lane.generation;
      // Whoever waits for this turn wakes only after this step, so already stale; passing it
      // first keeps the re-signing senders in their original order.
      passOn();
      if (resync) {
        lane.used = 0;
        NonceBook.renew(lane);
      } else if (!used && current && [...lane.open].some((h) => !h.posted && h.nonce > nonce)) {
        NonceBook.renew(lane);
      }
    };
    return {
      accountIndex,
      apiKeyIndex,
      nonce,
      count,
      get stale() {
        return held.generation !== lane.generation;
      },
      turn: () => before,
      posted: () => {
        held.posted = true;
        passOn();
      },
      settle: (used: boolean) => end(used, false),
      resync: () => end(false, true),
    };
  }
}
