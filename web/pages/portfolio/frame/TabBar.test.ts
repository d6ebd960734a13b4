import { expect, test } from 'vitest';
import { overflowEdges } from '../../../app/ui/TabBar';

test.each([
  ['fits', { scrollLeft: 0, scrollWidth: 300, clientWidth: 300 }, { left: false, right: false }],
  ['at the start of a wide row', { scrollLeft: 0, scrollWidth: 500, clientWidth: 300 }, { left: false, right: true }],
  ['in the middle', { scrollLeft: 100, scrollWidth: 500, clientWidth: 300 }, { left: true, right: true }],
  ['at the end, with a fractional scroll', { scrollLeft: 199.6, scrollWidth: 500, clientWidth: 300 }, { left: true, right: false }],
])('a row that %s fades %o', (_, el, edges) => expect(overflowEdges(el)).toEqual(edges));
