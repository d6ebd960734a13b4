import { raiseUpdateNotice } from './raiseUpdateNotice';

export const UPDATE_CHECK_INTERVAL_MS = 300_000;

/**
 * One update run: check, download and verify, then raise the notice whose action installs and restarts.
 * It catches nothing; a failed step ends the run.
 */
export async function runUpdate(raise: (apply: () => Promise<void>) => void = raiseUpdateNotice): Promise<void> {
  const [{ checkForUpdate }, { relaunch }] = await Promise.all([import('./updaterCommands'), import('./processCommands')]);
  const update = await checkForUpdate();
  if (!update) return;
  await update.download();
  raise(async () => {
    await update.install();
    await relaunch();
  });
}
