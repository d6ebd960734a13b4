// @vitest-environment jsdom
// The timing rules of the two device-link screens: the reveal hold and the hand-over countdown;
// and a QR dialog closed while the wallet asks, whose generation is called off.
import { QueryClientProvider } from '@tanstack/react-query';
import { act, render, renderHook, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { ResponsiveOverride } from '../../../app/ui/responsive';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { formatCountdown, QRLoginDesktopModal } from './QRLoginDesktopModal';
import { MobileWalletConnectPage } from './MobileWalletConnectPage';
import { useHoldToReveal } from './useHoldToReveal';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
vi.mock('../../../app/session/walletLayer', async (original) => ({
  ...(await original<typeof import('../../../app/session/walletLayer')>()),
  useWalletLayerOnMount: () => null,
}));
const generated = vi.hoisted(() => ({ generateDeviceLink: vi.fn() }));
vi.mock('./generateDeviceLink', async (original) => ({
  ...(await original<typeof import('./generateDeviceLink')>()),
  generateDeviceLink: generated.generateDeviceLink,
}));
vi.mock('./deviceLinkUrl', async (original) => ({
  ...(await original<typeof import('./deviceLinkUrl')>()),
  deviceLinkOrigin: () => 'https://w.example',
}));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('hold to reveal', () => {
  it('reveals only after the full 2 s; letting go at 1,999 ms empties it', () => {
    const done = vi.fn();
    const { result } = renderHook(() => useHoldToReveal(done));
    act(() => result.current.start());
    act(() => {
      vi.advanceTimersByTime(1_999);
    });
    expect(result.current.progress).toBeGreaterThan(0.9);
    act(() => result.current.stop());
    expect(result.current.progress).toBe(0);
    act(() => {
      vi.advanceTimersByTime(5_000);
    });
    expect(done).not.toHaveBeenCalled();
    act(() => result.current.start());
    act(() => {
      vi.advanceTimersByTime(2_050);
    });
    expect(done).toHaveBeenCalledOnce();
  });

  it('shows the countdown as minutes and seconds', () => {
    expect([formatCountdown(120), formatCountdown(61), formatCountdown(9)]).toEqual(['02:00', '01:01', '00:09']);
  });
});

describe('mobile-app wallet page', () => {
  const page = (isMobile: boolean) =>
    render(
      <QueryClientProvider client={queryClient}>
        <TooltipProvider>
          <ResponsiveOverride value={{ isMobile, isTablet: isMobile }}>
            <MemoryRouter initialEntries={['/mobile-app-wallet-connect']}>
              <Routes>
                <Route path="/mobile-app-wallet-connect" element={<MobileWalletConnectPage />} />
                <Route path="/trade" element={<p>trade page</p>} />
              </Routes>
            </MemoryRouter>
          </ResponsiveOverride>
        </TooltipProvider>
      </QueryClientProvider>,
    );

  beforeEach(() => {
    generated.generateDeviceLink.mockReset();
    generated.generateDeviceLink.mockResolvedValue({ body: 'b', pk: 'p', link: 'https://w.example/trade/ETH/?d=T', code: 'Qx7kP2mN9z' });
    useAppStore.setState({ accountExistence: 'Exists', accountIndex: 5, l1Address: '0xabc' });
    queryClient.setQueryData(['geoLocation'], false);
  });

  it('on a desktop-width screen goes to the trade page without generating anything', () => {
    page(false);
    expect(screen.getByText('trade page')).toBeInTheDocument();
    expect(generated.generateDeviceLink).not.toHaveBeenCalled();
  });

  it('generates once by itself and hands the code over once, however often it renders', async () => {
    const writeText = vi.fn(async () => {});
    Object.assign(navigator, { clipboard: { writeText } });
    page(true);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(generated.generateDeviceLink).toHaveBeenCalledOnce();
    expect(screen.getByTestId('mobile-wallet-connect')).toHaveTextContent('Qx7kP2mN9z'.split('').join(''));
    for (let s = 0; s < 12; s++) {
      await act(() => vi.advanceTimersByTimeAsync(1_000));
      act(() => useAppStore.setState({ l1Address: `0xabc${s}` })); // unrelated re-renders
    }
    expect(writeText).toHaveBeenCalledTimes(1);
    expect(writeText).toHaveBeenCalledWith('Qx7kP2mN9z');
    expect(generated.generateDeviceLink).toHaveBeenCalledOnce();
  });
});

describe('QR dialog', () => {
  it('closed while the wallet asks: the generation learns it, and the dialog opens again empty', async () => {
    let answer: (() => void) | undefined;
    let signal: AbortSignal | undefined;
    generated.generateDeviceLink.mockReset();
    generated.generateDeviceLink.mockImplementation(
      (p: { signal?: AbortSignal }) =>
        new Promise((resolve) => {
          signal = p.signal;
          answer = () =>
            resolve(p.signal?.aborted ? null : { body: 'b', pk: 'p', link: 'https://w.example/trade/ETH/#d=T', code: 'Qx7kP2mN9z' });
        }),
    );
    useAppStore.setState({ accountExistence: 'Exists', accountIndex: 5, l1Address: '0xabc' });
    const dialog = (open: boolean) => (
      <QueryClientProvider client={queryClient}>
        <TooltipProvider>
          <QRLoginDesktopModal open={open} onClose={() => {}} />
        </TooltipProvider>
      </QueryClientProvider>
    );
    const { rerender } = render(dialog(true));
    act(() => screen.getByTestId('qr-generate').click());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(signal?.aborted).toBe(false);
    rerender(dialog(false));
    expect(signal?.aborted).toBe(true);
    await act(async () => answer!());
    rerender(dialog(true));
    expect(screen.getByTestId('qr-generate')).toBeInTheDocument();
    expect(screen.queryByTestId('qr-hold')).toBeNull();
  });
});
