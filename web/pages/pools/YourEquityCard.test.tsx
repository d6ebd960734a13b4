// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { useSharableCardStore } from '../../app/shareCard/shareCardStores';
import { YourEquityCard } from './YourEquityCard';

afterEach(() => {
  cleanup();
  useSharableCardStore.getState().setSharableCard(null);
});

test.each([
  // equity, deposits, share offered, green
  [120, 100, true, true],
  [80, 100, true, false],
  [100, 100, false, false],
  // The operator's own shares count with no deposit: a return but nothing deposited.
  [50, 0, false, false],
  [null, null, false, false],
])('equity %s on deposits %s: share %s, green %s', (equity, deposits, share, green) => {
  render(<YourEquityCard equity={equity} deposits={deposits} poolName="Alpha" />);
  expect(screen.queryByTestId('pool-share-button') !== null).toBe(share);
  expect(screen.getByTestId('pool-your-equity').className.includes('q-fg-success')).toBe(green);
});

test('the share button opens the pool card with equity, return, deposit and name', () => {
  render(<YourEquityCard equity={80} deposits={100} poolName="Alpha" />);
  fireEvent.click(screen.getByTestId('pool-share-button'));
  expect(useSharableCardStore.getState().sharableCard).toEqual({ equity: 80, returnValue: -20, deposit: 100, publicPoolName: 'Alpha' });
});
