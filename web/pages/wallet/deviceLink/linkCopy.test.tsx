// @vitest-environment jsdom
// "Copy to clipboard" puts the login link (the sealed key) on the clipboard: only on local
// development pages, never inside the desktop shell, which is always on localhost.
import { QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TooltipProvider } from '../../../app/ui/Tooltip';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store';
import { offersLinkCopy } from './linkCopy';
import { QRLoginDesktopModal } from './QRLoginDesktopModal';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (k: string) => k }) }));
const host = vi.hoisted(() => ({ bridge: false }));
vi.mock('../../../app/desktop/hostBridge', () => ({
  get isDesktopShell() {
    return host.bridge;
  },
}));
vi.mock('./useDeviceLinkQr', () => ({
  useDeviceLinkQr: () => ({
    generate: { mutate: vi.fn(), isPending: false },
    link: 'http://localhost:1430/trade/ETH/#d=token',
    code: 'Qx7kP2mN9z',
    setLink: vi.fn(),
    setCode: vi.fn(),
  }),
}));

describe('copying the device link', () => {
  it.each([
    ['a development page on localhost', { developmentBuild: true, hostname: 'localhost', inDesktopShell: false }, true],
    ['the desktop shell running a development build', { developmentBuild: true, hostname: 'localhost', inDesktopShell: true }, false],
    ['the desktop shell of a release', { developmentBuild: false, hostname: 'localhost', inDesktopShell: true }, false],
    ['a release build opened on localhost', { developmentBuild: false, hostname: 'localhost', inDesktopShell: false }, false],
    ['a development build on another host', { developmentBuild: true, hostname: 'app.localhost.example', inDesktopShell: false }, false],
    ['a development build on the loopback address', { developmentBuild: true, hostname: '127.0.0.1', inDesktopShell: false }, false],
  ])('%s -> %s', (_name, context, offered) => {
    expect(offersLinkCopy(context)).toBe(offered);
  });

  describe('the revealed code in the dialog (a localhost test page)', () => {
    beforeEach(() => {
      vi.useFakeTimers();
      useAppStore.setState({ accountExistence: 'Exists', accountIndex: 5 });
    });
    afterEach(() => {
      vi.useRealTimers();
      host.bridge = false;
    });

    it.each([
      ['in a browser tab', false, true],
      ['inside the desktop shell (its bridge present)', true, false],
    ])('%s offers the copy: %s', (_name, bridge, offered) => {
      host.bridge = bridge;
      render(
        <QueryClientProvider client={queryClient}>
          <TooltipProvider>
            <QRLoginDesktopModal open onClose={() => {}} />
          </TooltipProvider>
        </QueryClientProvider>,
      );
      fireEvent.mouseDown(screen.getByTestId('qr-hold'));
      act(() => {
        vi.advanceTimersByTime(2_100);
      });
      expect(screen.getByTestId('qr-code-boxes')).toBeTruthy();
      expect(screen.queryByText('Copy to clipboard') !== null).toBe(offered);
    });
  });
});
