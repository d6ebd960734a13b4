import { useEffect } from 'react';
import { isDesktopShell } from './hostBridge';
import { UPDATE_CHECK_INTERVAL_MS, runUpdate } from './runUpdate';

/** Inside the desktop shell: an update run now and every 5 minutes, not waiting for earlier runs. */
export function useDesktopUpdater(inShell = isDesktopShell, run: () => Promise<void> = runUpdate): void {
  useEffect(() => {
    if (!inShell) return;
    // Runs are not awaited: a failure is an unhandled rejection for error reporting to print.
    void run();
    const interval = setInterval(() => void run(), UPDATE_CHECK_INTERVAL_MS);
    return () => clearInterval(interval);
  }, [inShell, run]);
}
