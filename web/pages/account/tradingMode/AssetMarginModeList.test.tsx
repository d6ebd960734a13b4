// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { AssetMarginModeList } from './AssetMarginModeList';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k, i18n: { language: 'en' } }) }));

test('each margin asset row shows its logo before its symbol, and a token without one shows the symbol alone', () => {
  // ETH loses its logo: the row must not draw a broken image.
  useAppStore.setState((s) => ({ tokens: s.tokens.map((t) => (t.symbol === 'ETH' ? { ...t, logo: '' } : t)) }));
  const { container } = render(
    <QueryClientProvider client={queryClient}>
      <AssetMarginModeList canModify />
    </QueryClientProvider>,
  );
  const usdc = within(screen.getByTestId('asset-margin-row-USDC'));
  const logo = usdc.getByTestId('asset-margin-logo-USDC');
  expect(logo.getAttribute('src')).toBe('/fe/token/usdc.svg');
  expect(logo.parentElement?.textContent).toBe('USDC');
  expect(screen.getByTestId('asset-margin-row-ETH').textContent).toContain('ETH');
  expect(container.querySelectorAll('img')).toHaveLength(1);
});
