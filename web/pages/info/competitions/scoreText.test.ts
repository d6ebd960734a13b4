import { scoreText } from './scoreText';

test.each([
  [0.29, '0.29'],
  [1.13, '1.13'],
  [1.129, '1.12'],
  ['8.2', '8.20'],
  ['x', '0.00'],
])('a points score of %s shows %s', (raw, text) =>
  expect(scoreText({ key: 'points', metaKey: 'points', fallback: 0, format: 'points' }, raw)).toBe(text),
);
