import type { BackendModule, ReadCallback } from 'i18next';

/** How long one hosted document may take before the embedded texts are used instead. */
const HOSTED_TEXTS_TIMEOUT_MS = 2500;

export interface HostedBackendOptions {
  /** URL template with {{lng}} and {{ns}}; none means the hosted service is not used. */
  urlTemplate?: string;
  timeoutMs?: number;
  fetchImpl?: typeof fetch;
}

const isHttpUrl = (url: string) => /^https?:\/\//i.test(url);

/**
 * Reads one language and namespace from the hosted translation service. A failure, a timeout,
 * or a document without keys passes the request on to the next back-end.
 */
export function createHostedBackend(options: HostedBackendOptions): BackendModule {
  const timeoutMs = options.timeoutMs ?? HOSTED_TEXTS_TIMEOUT_MS;
  return {
    type: 'backend',
    init() {},
    read(language: string, namespace: string, callback: ReadCallback) {
      const template = options.urlTemplate;
      if (!template || !isHttpUrl(template)) {
        callback(new Error('no hosted translation service'), false);
        return;
      }
      const url = template.replace('{{lng}}', encodeURIComponent(language)).replace('{{ns}}', encodeURIComponent(namespace));
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), timeoutMs);
      const doFetch = options.fetchImpl ?? fetch;
      doFetch(url, { signal: controller.signal, credentials: 'omit' })
        .then(async (response) => {
          if (!response.ok) throw new Error(`hosted texts ${language}/${namespace}: HTTP ${response.status}`);
          const body: unknown = await response.json();
          if (!body || typeof body !== 'object' || Array.isArray(body) || Object.keys(body).length === 0) {
            throw new Error(`hosted texts ${language}/${namespace}: empty`);
          }
          callback(null, body);
        })
        .catch((error: Error) => callback(error, false))
        .finally(() => clearTimeout(timer));
    },
  };
}
