// Reservations per account and key slot: concurrent sends never share a nonce, and a
// refused send gives its nonce back (or makes the next send trust the exchange again).
import { describe, expect, it } from 'vitest';
import { NonceBook } from './nonceBook';

function exchange(start = 5) {
  const next = new Map<string, number>();
  const book = new NonceBook(async (a, k) => {
    await Promise.resolve();
    return next.get(`${a}:${k}`) ?? start;
  });
  return { book, set: (a: number, k: number, n: number) => next.set(`${a}:${k}`, n) };
}

describe('NonceBook', () => {
  it('gives two reservations started together different nonces, per account and slot', async () => {
    const { book } = exchange();
    const [a, b, other, batch] = await Promise.all([book.reserve(1, 0), book.reserve(1, 0), book.reserve(1, 4), book.reserve(1, 0, 3)]);
    expect([a.nonce, b.nonce, batch.nonce]).toEqual([5, 6, 7]);
    expect(other.nonce).toBe(5);
    expect(await book.peek(1, 0)).toBe(10);
  });

  it('takes the exchange’s answer when it is ahead of the page', async () => {
    const { book, set } = exchange();
    const a = await book.reserve(1, 0);
    set(1, 0, 9); // another device sent meanwhile
    expect((await book.reserve(1, 0)).nonce).toBe(9);
    a.settle(true);
  });

  it('a refused top reservation gives its nonce back', async () => {
    const { book } = exchange();
    const a = await book.reserve(1, 0);
    const b = await book.reserve(1, 0);
    b.settle(false);
    expect((await book.reserve(1, 0)).nonce).toBe(6);
    a.settle(true);
  });

  it('a refusal below others makes the next reservation ask the exchange alone', async () => {
    const { book } = exchange();
    const a = await book.reserve(1, 0);
    await book.reserve(1, 0);
    a.settle(false);
    a.settle(true); // repeated settles change nothing
    expect((await book.reserve(1, 0)).nonce).toBe(5);
  });

  it('once every reservation has ended the exchange is the only source', async () => {
    const { book, set } = exchange();
    const a = await book.reserve(1, 0);
    a.settle(true);
    set(1, 0, 5); // the exchange never counted it (say it failed before execution)
    expect((await book.reserve(1, 0)).nonce).toBe(5);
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
