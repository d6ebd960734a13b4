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

export type NonceSource = (accountIndex: number, apiKeyIndex: number) => Promise<number>;

interface Held {
  readonly end: number;
}

interface Lane {
  /** One past the highest nonce of a transaction the exchange took (or may still run). */
  used: number;
  /** Reservations not yet ended. */
  open: Set<Held>;
  /** Turns not yet passed on, by the nonce that follows them. */
  turns: Map<number, Promise<void>>;
}

export interface NonceReservation {
  readonly accountIndex: number;
  readonly apiKeyIndex: number;
  /** The first reserved nonce; a batch owns nonce to nonce + count - 1. */
  readonly nonce: number;
  readonly count: number;
  /** Resolves once the transaction holding the nonce before this one was posted or given up. */
  turn(): Promise<void>;
  /** The post has been answered: the next nonce's transaction may go. Repeated calls do nothing. */
  posted(): void;
  /**
   * Ends the reservation (and passes its turn on). Unused nonces go back only while no later
   * nonce is held, since a later transaction may already be on its way. Repeated calls do nothing.
   */
  settle(used: boolean): void;
}

const passed = Promise.resolve();

export class NonceBook {
  private readonly lanes = new Map<string, Lane>();

  constructor(private readonly source: NonceSource) {}

  private lane(accountIndex: number, apiKeyIndex: number): Lane {
    const key = `${accountIndex}:${apiKeyIndex}`;
    let lane = this.lanes.get(key);
    if (!lane) {
      lane = { used: 0, open: new Set(), turns: new Map() };
      this.lanes.set(key, lane);
    }
    return lane;
  }

  private static floor(lane: Lane): number {
    let floor = lane.used;
    for (const held of lane.open) floor = Math.max(floor, held.end);
    return floor;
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
    const nonce = Math.max(fetched, NonceBook.floor(lane));
    const held: Held = { end: nonce + count };
    lane.open.add(held);

    const before = lane.turns.get(nonce) ?? passed;
    let pass!: () => void;
    const mine = new Promise<void>((resolve) => (pass = resolve));
    lane.turns.set(held.end, mine);
    const passOn = () => {
      pass();
      if (lane.turns.get(held.end) === mine) lane.turns.delete(held.end);
    };

    let ended = false;
    return {
      accountIndex,
      apiKeyIndex,
      nonce,
      count,
      turn: () => before,
      posted: passOn,
      settle: (used: boolean) => {
        if (ended) return;
        ended = true;
        passOn();
        lane.open.delete(held);
        if (used) lane.used = Math.max(lane.used, held.end);
      },
    };
  }
}
