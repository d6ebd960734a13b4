// The desktop host keeps the seeds' sealing key in the desktop's secret store; the page gets the
// key bytes only through the host's commands, imports them as a non-extractable key and keeps
// that in memory, so nothing in the web profile opens the sealed seeds.
import { setVaultKeyStore, type VaultKeyStore } from '../../core/storage';
import { hostBridge, isDesktopShell, type HostBridge } from './hostBridge';

export const VAULT_KEY_COMMANDS = {
  getOrCreate: 'plugin:vault|get_or_create_key',
  remove: 'plugin:vault|delete_key',
} as const;

const KEY_BYTES = 32;

async function importKey(text: unknown): Promise<CryptoKey> {
  if (typeof text !== 'string') throw new Error('The host answered no vault key');
  const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  try {
    if (bytes.length !== KEY_BYTES) throw new Error('The host answered no vault key');
    return await crypto.subtle.importKey('raw', bytes, { name: 'AES-GCM' }, false, ['encrypt', 'decrypt']);
  } finally {
    bytes.fill(0);
  }
}

/** The host makes the key on first use, so `create` changes nothing here. */
function hostVaultKeyStore(bridge: () => HostBridge = hostBridge): VaultKeyStore {
  let key: Promise<CryptoKey> | null = null;
  return {
    kind: 'host',
    key() {
      const asked = (key ??= bridge().invoke<string>(VAULT_KEY_COMMANDS.getOrCreate).then(importKey));
      // A store that did not answer is asked again next time.
      asked.catch(() => {
        if (key === asked) key = null;
      });
      return asked;
    },
    async forget() {
      key = null;
      await bridge().invoke(VAULT_KEY_COMMANDS.remove);
    },
  };
}

/** Inside the desktop host the seeds are sealed under the secret store's key; elsewhere nothing changes. */
export function installHostVaultKey(inShell = isDesktopShell): void {
  if (inShell) setVaultKeyStore(hostVaultKeyStore());
}
