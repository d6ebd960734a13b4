// The revealed link carries the session's sealed key, so copying it is a convenience for local
// development pages only; the desktop shell also serves from localhost and never offers it.
import { isDesktopShell } from '../../../app/desktop/hostBridge';
import { walletSettings } from '../settings';

export interface LinkCopyContext {
  developmentBuild: boolean;
  hostname: string;
  inDesktopShell: boolean;
}

export const offersLinkCopy = ({ developmentBuild, hostname, inDesktopShell }: LinkCopyContext): boolean =>
  developmentBuild && hostname === 'localhost' && !inDesktopShell;

/** This page's case: a development server or a devnet build, its host name, the host's bridge. */
export const pageLinkCopyContext = (): LinkCopyContext => ({
  developmentBuild: !!import.meta.env.DEV || walletSettings.isDevnet(),
  hostname: typeof window === 'undefined' ? '' : window.location.hostname,
  inDesktopShell: isDesktopShell,
});
