import { captureException } from '../errorReporting/errorReporter';
import { getItem, setItem } from '../storage/localStore';
import { useAppStore } from '../store/appStore';
import type { ApiRegistry } from './apiRegistry';
import { initCommonPackage } from './initCommonPackage';

const sha256 = {
  digest: async (bytes: Uint8Array): Promise<Uint8Array> => {
    if (typeof crypto === 'undefined' || !crypto.subtle) throw new Error('sha256: crypto.subtle is not available');
    return new Uint8Array(await crypto.subtle.digest('SHA-256', bytes as Uint8Array<ArrayBuffer>));
  },
};

/** The page's call into the core: wire it, then load the stored preferences. */
export function startApp(apiClients: Partial<ApiRegistry>): void {
  initCommonPackage({
    setItem,
    getItem,
    sha256,
    ...apiClients,
    env: 'mainnet',
    websocketConfigParam: { flushInterval: 250, throttleInterval: 500 },
    captureException,
  });
  useAppStore.getState().loadPreferences();
}
