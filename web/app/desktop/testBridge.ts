import { HOST_BRIDGE_NAME, type HostBridge } from './hostBridge';

export interface FakeBridge extends HostBridge {
  calls: { command: string; args?: Record<string, unknown> }[];
}

/** A bridge on window whose answers come from `answer`; it records each call. */
export function installFakeBridge(answer: (command: string, args?: Record<string, unknown>) => unknown): FakeBridge {
  let channels = 0;
  const bridge: FakeBridge = {
    calls: [],
    invoke: async <T>(command: string, args?: Record<string, unknown>) => {
      bridge.calls.push({ command, args });
      return (await answer(command, args)) as T;
    },
    channel: () => ({ __channel: ++channels }),
  };
  Object.defineProperty(window, HOST_BRIDGE_NAME, { value: bridge, configurable: true });
  return bridge;
}

export function removeFakeBridge(): void {
  delete window[HOST_BRIDGE_NAME];
}
