import { API_GROUPS, apiRegistry, type ApiRegistry } from './apiRegistry';
import { coreConfig, noCapture, type CaptureException, type Sha256, type WebsocketConfigParam } from './coreConfig';

export interface CommonPackageOptions extends Partial<ApiRegistry> {
  setItem: (key: string, value: string) => void;
  getItem: (key: string) => string | null;
  env: string;
  sha256: Sha256;
  websocketConfigParam: WebsocketConfigParam;
  captureException?: CaptureException;
}

/** Wires everything the core takes from the host page; called once per page load. */
export function initCommonPackage(options: CommonPackageOptions): void {
  coreConfig.setItem = options.setItem;
  coreConfig.getItem = options.getItem;
  coreConfig.env = options.env;
  coreConfig.sha256 = options.sha256;
  coreConfig.websocketConfigParam = { ...options.websocketConfigParam };
  coreConfig.captureException = options.captureException ?? noCapture;
  Object.assign(apiRegistry, Object.fromEntries(API_GROUPS.map((group) => [group, options[group] ?? null])));
}
