import { describe, expect, test } from 'vitest';
import { riskSort } from './riskSort';

describe('risk table sort', () => {
  test.each([
    { what: 'nothing stored', stored: [], want: { id: 'openInterestCap', desc: true } },
    { what: 'a column of this table', stored: [{ id: 'markPrice', desc: false }], want: { id: 'markPrice', desc: false } },
    {
      what: 'favourites before the column',
      stored: [
        { id: 'favorite', desc: true },
        { id: 'indexPrice', desc: true },
      ],
      want: { id: 'indexPrice', desc: true },
    },
    { what: 'a column another table has', stored: [{ id: 'dailyQuoteVolume', desc: false }], want: { id: 'openInterestCap', desc: true } },
  ])('$what', ({ stored, want }) => {
    expect(riskSort(stored)).toEqual(want);
  });
});
