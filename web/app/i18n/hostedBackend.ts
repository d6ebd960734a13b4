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

const documentUrl = (template: string, language: string, namespace: string) =>
  template.replace('{{lng}}', encodeURIComponent(language)).replace('{{ns}}', encodeURIComponent(namespace));

/** One document, fetched and parsed within the time bound. */
function fetchDocument(url: string, label: string, options: HostedBackendOptions): Promise<unknown> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), options.timeoutMs ?? HOSTED_TEXTS_TIMEOUT_MS);
  const doFetch = options.fetchImpl ?? fetch;
  return doFetch(url, { signal: controller.signal, credentials: 'omit' })
    .then((response) => {
      if (!response.ok) throw new Error(`hosted texts ${label}: HTTP ${response.status}`);
      return response.json() as Promise<unknown>;
    })
    .finally(() => clearTimeout(timer));
}

// Documents asked for at start-up, before the texts initialise. Each is taken by the first read
// of its URL; every later read (a reload of the texts) fetches anew.
const early = new Map<string, Promise<unknown>>();

/** Sends the requests for these languages' documents now, for the texts' first read to take. */
export function requestHostedTexts(options: HostedBackendOptions, languages: readonly string[], namespaces: readonly string[]): void {
  const template = options.urlTemplate;
  if (!template || !isHttpUrl(template)) return;
  for (const language of new Set(languages))
    for (const namespace of namespaces) {
      const url = documentUrl(template, language, namespace);
      if (early.has(url)) continue;
      const request = fetchDocument(url, `${language}/${namespace}`, options);
      // A request no read takes must not surface as an unhandled failure.
      request.catch(() => {});
      early.set(url, request);
    }
}

function takeEarly(url: string): Promise<unknown> | undefined {
  const request = early.get(url);
  early.delete(url);
  return request;
}

/**
 * Reads one language and namespace from the hosted translation service. A failure, a timeout,
 * or a document without keys passes the request on to the next back-end.
 */
export function createHostedBackend(options: HostedBackendOptions): BackendModule {
  return {
    type: 'backend',
    init() {},
    read(language: string, namespace: string, callback: ReadCallback) {
      const template = options.urlTemplate;
      if (!template || !isHttpUrl(template)) {
        callback(new Error('no hosted translation service'), false);
        return;
      }
      const url = documentUrl(template, language, namespace);
      const label = `${language}/${namespace}`;
      (takeEarly(url) ?? fetchDocument(url, label, options))
        .then((body) => {
          if (!body || typeof body !== 'object' || Array.isArray(body) || Object.keys(body).length === 0) {
            throw new Error(`hosted texts ${label}: empty`);
          }
          callback(null, body);
        })
        .catch((error: Error) => callback(error, false));
    },
  };
}
