// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { MaintenanceGate } from './MaintenanceGate';

vi.mock('../../stream', () => ({
  useSyncTokens: () => {},
  useSyncOrderBookMetas: () => {},
  useSyncAssetMetas: () => {},
  useSyncSystemConfig: () => {},
  useSyncL1Info: () => {},
}));
const texts = vi.hoisted(() => ({ state: { data: undefined as unknown, isPending: true } }));
vi.mock('../i18n/useI18nInit', () => ({ useI18nInit: () => texts.state }));
vi.mock('../frame/PageLayout', () => ({ PageLayout: ({ children }: { children?: unknown }) => children }));
HTMLMediaElement.prototype.play ??= async () => {};

beforeAll(async () => {
  await i18next.use(initReactI18next).init({
    lng: 'en',
    ns: ['translations', 'settings'],
    defaultNS: 'translations',
    resources: {
      en: { translations: { service_unavailable_maintenance: 'Ongoing scheduled maintenance' }, settings: { test_maintenance: ' ' } },
    },
    react: { useSuspense: false },
  });
});
beforeEach(() => {
  localStorage.clear();
  texts.state = { data: i18next.t, isPending: false };
  i18next.addResource('en', 'settings', 'test_maintenance', ' ');
});

const open = (path: string) => {
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: (
          <MaintenanceGate>
            <p>client</p>
          </MaintenanceGate>
        ),
      },
    ],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
};
const switchTo = (text: string) => act(() => void i18next.addResource('en', 'settings', 'test_maintenance', text));

describe('maintenance gate', () => {
  test('the loader shows while the texts load', () => {
    texts.state = { data: undefined, isPending: true };
    open('/trade/ETH');
    expect(screen.getByTestId('full-screen-loader')).toBeInTheDocument();
  });

  test('turning the switch on and off flips between the downtime page and the client without a reload', async () => {
    open('/trade/ETH');
    expect(screen.getByText('client')).toBeInTheDocument();
    switchTo('**Back at 14:00**');
    // The downtime page loads on demand, and its markdown renderer after it: slow in a busy test process.
    expect(await screen.findByTestId('downtime-page', {}, { timeout: 15_000 })).toHaveTextContent('Ongoing scheduled maintenance');
    expect((await screen.findByText('Back at 14:00', {}, { timeout: 15_000 })).tagName).toBe('STRONG');
    expect(screen.queryByText('client')).toBeNull();
    switchTo('  ');
    expect(screen.getByText('client')).toBeInTheDocument();
  }, 30_000);

  test('the Ethereum console stays open during maintenance', () => {
    switchTo('down');
    open('/ethereum-gateway/x');
    expect(screen.getByText('client')).toBeInTheDocument();
  });

  test('a stored bypass opens the client', () => {
    switchTo('down');
    localStorage.setItem('ignore_scheduled_maintenance', 'true');
    open('/trade/ETH');
    expect(screen.getByText('client')).toBeInTheDocument();
  });

  test('an empty bypass parameter in the address opens it and is remembered', () => {
    switchTo('down');
    window.history.replaceState(null, '', '/?ignore_scheduled_maintenance');
    open('/trade/ETH');
    window.history.replaceState(null, '', '/');
    expect(screen.getByText('client')).toBeInTheDocument();
    expect(localStorage.getItem('ignore_scheduled_maintenance')).toBe('true');
  });

  test('raw HTML in the maintenance text is not drawn', async () => {
    switchTo('<img src=x onerror="alert(1)">hello <script>bad()</script>');
    open('/trade/ETH');
    await screen.findByTestId('downtime-page', {}, { timeout: 15_000 });
    await screen.findByText(/hello/, {}, { timeout: 15_000 });
    expect(document.querySelector('[data-testid="downtime-page"] img')).toBeNull();
    expect(document.querySelector('[data-testid="downtime-page"] script')).toBeNull();
  }, 30_000);
});
