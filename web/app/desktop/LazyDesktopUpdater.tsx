import { lazy } from 'react';

/** The desktop updater, loaded when the root first renders it; it acts only inside the desktop shell. */
export const LazyDesktopUpdater = lazy(() => import('./DesktopUpdater'));
