import { createRef } from 'react';
import { buildShareUrl } from './buildShareUrl';
import { mergeClassNames } from './mergeClassNames';
import { mergeRefs } from './mergeRefs';

describe('buildShareUrl', () => {
  test.each([
    [{ targetPlatformUrl: 'https://x.test/share' }, 'https://x.test/share'],
    [{ targetPlatformUrl: 'https://x.test/share', tags: ['a', 'b'] }, 'https://x.test/share?tags=a%2Cb'],
    [{ targetPlatformUrl: 'https://x.test/share', text: 'up 5% today' }, 'https://x.test/share?text=up%205%25%20today'],
    [{ targetPlatformUrl: 'https://x.test/share', text: 'a+b' }, 'https://x.test/share?text=a%2Bb'],
  ])('%o -> %s', (input, expected) => {
    expect(buildShareUrl(input)).toBe(expected);
  });
});

describe('mergeRefs', () => {
  test('none gives null, one gives that very ref', () => {
    expect(mergeRefs()).toBeNull();
    expect(mergeRefs(null, undefined)).toBeNull();
    const ref = createRef<number>();
    expect(mergeRefs(ref, null)).toBe(ref);
  });
  test('several refs all receive the value', () => {
    const objectRef = createRef<number>();
    const seen: Array<number | null> = [];
    const merged = mergeRefs<number>(objectRef, (v) => {
      seen.push(v);
    });
    (merged as (v: number) => void)(7);
    expect(objectRef.current).toBe(7);
    expect(seen).toEqual([7]);
  });
});

test('mergeClassNames skips false values and lets the later conflicting utility win', () => {
  expect(mergeClassNames('p-2', false, { hidden: false, block: true }, ['p-4'])).toBe('block p-4');
});
