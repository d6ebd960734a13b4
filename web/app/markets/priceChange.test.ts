import { expect, test } from 'vitest';
import { priceChange } from './priceChange';

test.each([
  [-0.001, '0.00%', ''],
  [0.004, '0.00%', ''],
  [0, '0.00%', ''],
  [0.005, '+0.01%', 'q-fg-success'],
  [-1.234, '-1.23%', 'q-fg-danger'],
  [12.5, '+12.50%', 'q-fg-success'],
])('%s%% reads %s', (value, text, className) => {
  expect(priceChange(value)).toEqual({ text, className });
});
