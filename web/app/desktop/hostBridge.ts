/** The page bridge the desktop host adds to every page of its window, before the page's own scripts. */
interface HostChannel {
  readonly __channel: number;
}

export interface HostBridge {
  /** Calls a native command; rejects with the host's text. */
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
  /** A message channel to pass as a command argument. */
  channel(onMessage: (message: unknown) => void): HostChannel;
}

export const HOST_BRIDGE_NAME = '__QUORLIN_HOST__';

declare global {
  interface Window {
    [HOST_BRIDGE_NAME]?: HostBridge;
  }
}

export function hostBridge(): HostBridge {
  const bridge = typeof window === 'undefined' ? undefined : window[HOST_BRIDGE_NAME];
  if (!bridge) throw new Error('Not running inside the desktop shell');
  return bridge;
}

/** Whether the page runs inside the desktop host; fixed when this module is evaluated. */
export const isDesktopShell: boolean = typeof window !== 'undefined' && HOST_BRIDGE_NAME in window;
