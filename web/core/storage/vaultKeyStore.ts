/** Where the AES-GCM key that seals the stored API-key seeds is kept. */
export interface VaultKeyStore {
  /** "browser": inside this web profile; "host": the desktop's secret store, outside it. */
  readonly kind: 'browser' | 'host';
  /** The sealing key, made on first use when `create`; null when none exists. Rejects when the store does not answer. */
  key(create: boolean): Promise<CryptoKey | null>;
  /** Drops the key: nothing sealed under it opens again. */
  forget(): Promise<void>;
}
