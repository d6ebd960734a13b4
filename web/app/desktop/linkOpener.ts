import { hostBridge } from './hostBridge';

/** Hands the address to the desktop's default handler through the host's link-open command. */
export function openUrl(path: string): Promise<void> {
  return hostBridge().invoke('plugin:shell|open', { path });
}
