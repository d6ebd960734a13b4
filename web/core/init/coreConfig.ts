// What the core takes from the page through initCommonPackage; safe defaults until then.
export interface Sha256 {
  digest(bytes: Uint8Array): Promise<Uint8Array>;
}
export type CaptureException = (error: unknown, context?: Record<string, unknown>) => string;
export interface WebsocketConfigParam {
  flushInterval: number;
  throttleInterval: number;
}

export interface CoreConfig {
  setItem: (key: string, value: string) => void;
  getItem: (key: string) => string | null;
  env: string | null;
  sha256: Sha256;
  websocketConfigParam: WebsocketConfigParam;
  captureException: CaptureException;
}

export const SHA256_NOT_INITIALIZED = 'sha256 not initialized — call initCommonPackage with sha256';
export const noCapture: CaptureException = () => '';

export const coreConfig: CoreConfig = {
  setItem: () => {},
  getItem: () => null,
  env: null,
  sha256: { digest: () => Promise.reject(new Error(SHA256_NOT_INITIALIZED)) },
  websocketConfigParam: { flushInterval: 250, throttleInterval: 500 },
  captureException: noCapture,
};
