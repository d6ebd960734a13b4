// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { beforeAll, expect, test } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { PriceSourceInfo } from './PriceSourceInfo';

beforeAll(async () => {
  await i18next.use(initReactI18next).init({
    lng: 'en',
    defaultNS: 'translations',
    resources: {
      en: {
        translations: { market_price_source: 'Market price source', market_price_link: 'Market price link' },
        tokens: {
          gold_price_source: 'Spot gold fix',
          gold_price_link: 'https://prices.example/gold',
          bad_price_link: 'javascript:alert(1)',
          bad_underlying_tracking: 'Tracks a basket',
        },
      },
    },
  });
});

globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;

const show = (symbol: string) =>
  render(
    <TooltipProvider>
      <PriceSourceInfo symbol={symbol} />
    </TooltipProvider>,
  );

test('the card names the source and links it in a new tab', () => {
  show('GOLD');
  fireEvent.pointerEnter(screen.getByRole('img', { name: 'Market price source' }));
  const card = screen.getByTestId('price-source-GOLD');
  expect(card).toHaveTextContent('Market price source: Spot gold fix');
  const link = screen.getByRole('link', { name: 'Market price link' });
  expect(link).toHaveAttribute('href', 'https://prices.example/gold');
  expect(link).toHaveAttribute('target', '_blank');
});

test('an unsafe link is left out; a market without texts shows no icon', () => {
  const { unmount } = show('BAD');
  fireEvent.pointerEnter(screen.getByRole('img', { name: 'Market price source' }));
  expect(screen.getByTestId('price-source-BAD')).toHaveTextContent('Tracks a basket');
  expect(screen.queryByRole('link')).toBeNull();
  unmount();
  show('BTC');
  expect(screen.queryByRole('img', { name: 'Market price source' })).toBeNull();
});
