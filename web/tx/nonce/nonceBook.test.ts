// Reservations per account and key slot: concurrent sends never share a nonce, not even when
// the exchange's answers come late and out of order; refusals give nonces back only from the
// top; and each reservation's post waits for the one before it.
import { describe, expect, it } from 'vitest';
import { NonceBook, type NonceReservation } from './nonceBook';

function exchange(start = 5) {
  const next = new Map<string, number>();
  const book = new NonceBook(async (a, k) => {
    await Promise.resolve();
    return next.get(`${a}:${k}`) ?? start;
  });
  return { book, set: (a: number, k: number, n: number) => next.set(`${a}:${k}`, n) };
}

/** An exchange whose answers say what it counted when asked, but arrive only when released. */
function slowExchange(counted: number) {
  const answers: (() => void)[] = [];
  const book = new NonceBook(
    () =>
      new Promise<number>((resolve) => {
        const said = counted;
        answers.push(() => resolve(said));
      }),
  );
  return {
    book,
    execute: (nonce: number) => (counted = nonce + 1),
    answer: async (i: number) => {
      answers[i]();
      await new Promise((r) => setTimeout(r, 0));
    },
  };
}

const flush = () => new Promise((r) => setTimeout(r, 0));

describe('NonceBook', () => {
  it('gives reservations started together different nonces, per account and slot', async () => {
    const { book } = exchange();
    const [a, b, other, batch] = await Promise.all([book.reserve(1, 0), book.reserve(1, 0), book.reserve(1, 4), book.reserve(1, 0, 3)]);
    expect([a.nonce, b.nonce, batch.nonce]).toEqual([5, 6, 7]);
    expect(other.nonce).toBe(5);
    expect(await book.peek(1, 0)).toBe(10);
  });

  it('takes the exchange’s answer when it is ahead of the page', async () => {
    const { book, set } = exchange();
    await book.reserve(1, 0);
    set(1, 0, 9); // another device sent meanwhile
    expect((await book.reserve(1, 0)).nonce).toBe(9);
  });

  it('an answer made before an earlier reservation executed does not hand its nonce out again', async () => {
    const ex = slowExchange(3);
    const first = ex.book.reserve(1, 0);
    const second = ex.book.reserve(1, 0);
    await ex.answer(0);
    const a = await first;
    ex.execute(a.nonce);
    a.settle(true); // confirmed before the second answer ("3") arrives
    await ex.answer(1);
    expect([a.nonce, (await second).nonce]).toEqual([3, 4]);
  });

  it('answers that arrive in reverse order still give distinct, consecutive nonces', async () => {
    const ex = slowExchange(3);
    const pending = [1, 1, 2].map((count) => ex.book.reserve(1, 0, count));
    for (const i of [2, 1, 0]) await ex.answer(i);
    const got = await Promise.all(pending);
    expect(got.map((r) => r.nonce)).toEqual([6, 5, 3]);
  });

  // Two reservations, 5 then 6; how each ended (used, unused, posted, or the exchange's count
  // trusted again), whether the second is stale afterwards, and the nonce handed out next.
  type Step = ['first' | 'second', 'used' | 'unused' | 'posted' | 'resync'];
  it.each<[string, Step[], boolean, number]>([
    ['the newest refused gives its nonce back', [['second', 'unused']], false, 6],
    ['an older one refused makes the unposted later one stale and gives both back', [['first', 'unused']], true, 5],
    [
      'an older one refused while a later one was used is not handed out again',
      [
        ['second', 'used'],
        ['first', 'unused'],
      ],
      false,
      7,
    ],
    [
      'an older one refused while a later one is posted keeps the later one',
      [
        ['second', 'posted'],
        ['first', 'unused'],
      ],
      false,
      7,
    ],
    [
      'once the later one is refused too, both go back',
      [
        ['first', 'unused'],
        ['second', 'unused'],
      ],
      true,
      5,
    ],
    [
      'used ones stay counted whatever the exchange says later',
      [
        ['first', 'used'],
        ['second', 'used'],
      ],
      false,
      7,
    ],
    [
      'a refused nonce trusts the exchange again, even below what the page counted',
      [
        ['first', 'used'],
        ['second', 'resync'],
      ],
      true,
      5,
    ],
  ])('%s', async (_name, steps, stale, next) => {
    const { book } = exchange();
    const held = { first: await book.reserve(1, 0), second: await book.reserve(1, 0) };
    for (const [which, how] of steps) {
      const r = held[which];
      if (how === 'posted') r.posted();
      else if (how === 'resync') r.resync();
      else r.settle(how === 'used');
    }
    held.first.settle(true); // repeated settles change nothing
    expect(held.second.stale).toBe(stale);
    expect((await book.reserve(1, 0)).nonce).toBe(next);
  });

  it('a stale reservation waiting for its turn wakes at once, even behind a held nonce', async () => {
    const { book } = exchange();
    const [posted, hold, waiting] = await Promise.all([book.reserve(1, 0), book.reserve(1, 0), book.reserve(1, 0)]);
    posted.posted();
    let woke = false;
    void waiting.turn().then(() => (woke = true));
    await flush();
    expect(woke).toBe(false);
    posted.resync(); // say its transaction expired without running
    await flush();
    expect([woke, hold.stale, waiting.stale]).toEqual([true, true, true]);
    expect((await book.reserve(1, 0)).nonce).toBe(5);
  });

  it('a reservation’s turn comes once the one before it was posted or given up', async () => {
    const { book } = exchange();
    const [a, b, c] = await Promise.all([book.reserve(1, 0), book.reserve(1, 0, 2), book.reserve(1, 0)]);
    const turns: string[] = [];
    const follow = (name: string, r: NonceReservation) => r.turn().then(() => turns.push(name));
    const followed = Promise.all([follow('a', a), follow('b', b), follow('c', c)]);
    await flush();
    expect(turns).toEqual(['a']);
    a.posted();
    await flush();
    expect(turns).toEqual(['a', 'b']);
    b.settle(false);
    await flush();
    expect(turns).toEqual(['a', 'b', 'c']);
    await followed;
    // Another key's reservation never waits for this one.
    const other = await book.reserve(1, 1);
    await expect(other.turn()).resolves.toBeUndefined();
  });

  it('a failed fetch fails that reservation only', async () => {
    let fail = true;
    const book = new NonceBook(async () => {
      if (fail) throw new Error('down');
      return 3;
    });
    await expect(book.reserve(1, 0)).rejects.toThrow('down');
    fail = false;
    expect((await book.reserve(1, 0)).nonce).toBe(3);
  });
});
