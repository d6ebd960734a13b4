import { hostBridge } from './hostBridge';

/** Starts the program again with the same arguments. */
export function relaunch(): Promise<void> {
  return hostBridge().invoke('plugin:process|restart');
}
