// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { useState } from 'react';
import { initReactI18next } from 'react-i18next';
import { afterEach, beforeAll, expect, test } from 'vitest';
import english from '../../app/i18n/resources/en/translations.json';
import { positionShown } from './PoolTablesPanel';
import { PoolStrategyRows } from './PoolStrategyRows';

beforeAll(() => i18next.use(initReactI18next).init({ lng: 'en', defaultNS: 'translations', resources: { en: { translations: english } } }));
afterEach(cleanup);

test.each([
  // market, search, strategy, shown
  [{ symbol: 'ETH', strategy_index: 2 }, '', null, true],
  [{ symbol: 'ETH', strategy_index: 2 }, ' et ', null, true],
  [{ symbol: 'ETH', strategy_index: 2 }, 'btc', null, false],
  [{ symbol: 'ETH', strategy_index: 2 }, '', 2, true],
  [{ symbol: 'ETH', strategy_index: 2 }, '', 0, false],
  [{ symbol: 'SOL', strategy_index: 0 }, 'so', 0, true],
  [undefined, '', 0, false],
])('%o with search %j and strategy %s shows: %s', (market, search, strategy, shown) => {
  expect(positionShown(market, search, strategy)).toBe(shown);
});

test('a strategy row selects its strategy, a second click clears it; position 1 is never listed', () => {
  function Host() {
    const [selected, setSelected] = useState<number | null>(null);
    return (
      <>
        <PoolStrategyRows
          strategies={[{ collateral: 10 }, { collateral: 5 }, { collateral: 2.5 }]}
          selected={selected}
          onSelect={setSelected}
        />
        <output data-testid="chosen">{String(selected)}</output>
      </>
    );
  }
  render(<Host />);
  expect(screen.queryByTestId('pool-strategy-1')).toBeNull();
  const second = screen.getByTestId('pool-strategy-2');
  expect(second.textContent).toContain('2.50 USDC');
  expect(screen.getByTestId('pool-strategy-0').textContent).toContain('Default (Strategy #0)');
  fireEvent.click(second);
  expect(screen.getByTestId('chosen').textContent).toBe('2');
  expect(second.getAttribute('aria-pressed')).toBe('true');
  fireEvent.click(screen.getByTestId('pool-strategy-0'));
  expect(screen.getByTestId('chosen').textContent).toBe('0');
  fireEvent.click(screen.getByTestId('pool-strategy-0'));
  expect(screen.getByTestId('chosen').textContent).toBe('null');
});
