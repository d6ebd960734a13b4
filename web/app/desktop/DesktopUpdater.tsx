import { useDesktopUpdater } from './useDesktopUpdater';

/** Renders nothing; keeps the desktop shell's update runs going while mounted. */
export default function DesktopUpdater() {
  useDesktopUpdater();
  return null;
}
