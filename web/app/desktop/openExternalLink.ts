import { captureException } from '../../core/errorReporting';
import { navigateInWindow } from '../routes/routeNavigator';
import { desktopSettings } from './desktopSettings';
import { isDesktopShell } from './hostBridge';

/** A root-relative address on the hosted web edition; anything else unchanged. */
export function toWebAppUrl(address: string, webAppOrigin = desktopSettings.webAppOrigin()): string {
  return address.startsWith('/') ? webAppOrigin + address : address;
}

let opener: Promise<typeof import('./linkOpener')> | undefined;

/**
 * Opens the address outside the application: in the desktop shell with the system's default handler,
 * on the website in a new tab without opener or referrer. Returns at once; failures are only reported.
 * In the shell without a web edition to send a root-relative route to, the route opens in the window.
 */
export function openExternalLink(address: string, inShell = isDesktopShell): void {
  if (!inShell) {
    window.open(address, '_blank', 'noopener,noreferrer');
    return;
  }
  if (address.startsWith('/') && !desktopSettings.webAppOrigin()) {
    navigateInWindow(address);
    return;
  }
  opener ??= import('./linkOpener');
  opener
    .then(({ openUrl }) => openUrl(toWebAppUrl(address)))
    .catch((error: unknown) => {
      captureException(error);
    });
}
