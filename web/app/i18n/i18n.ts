import i18next, { type i18n as I18n, type TFunction } from 'i18next';
import ChainedBackend from 'i18next-chained-backend';
import { initReactI18next } from 'react-i18next';
import { appSettings } from '../settings';
import { embeddedBackend, NAMESPACES } from './embeddedBackend';
import { createHostedBackend, type HostedBackendOptions } from './hostedBackend';
import { pickLocale } from './locales';

/** The longest the texts may take in all; past it the page shows whatever has loaded. */
const TEXTS_READY_BOUND_MS = 6000;

export interface TextsOptions extends HostedBackendOptions {
  instance?: I18n;
  language?: string;
}

/**
 * Sets up the one text library instance: hosted service first, embedded English second.
 * Always resolves with the translate function, whatever failed to load.
 */
export async function initTexts(options: TextsOptions = {}): Promise<TFunction> {
  const instance = options.instance ?? i18next;
  if (instance.isInitialized) return instance.t;
  const hosted = createHostedBackend({
    urlTemplate: options.urlTemplate ?? appSettings.translationsUrl,
    timeoutMs: options.timeoutMs,
    fetchImpl: options.fetchImpl,
  });
  const ready = instance
    .use(ChainedBackend)
    .use(initReactI18next)
    .init({
      lng: options.language ?? pickLocale(),
      fallbackLng: 'en',
      ns: [...NAMESPACES],
      defaultNS: 'translations',
      interpolation: { escapeValue: false },
      returnNull: false,
      // A missing text shows its key; readers that pass a default get it instead.
      backend: { backends: [hosted, embeddedBackend], backendOptions: [{}, {}] },
      react: { useSuspense: false },
      ...devnetMissingTexts(),
    })
    .catch((error: unknown) => {
      console.warn('texts failed to load', error);
    });
  let timer: ReturnType<typeof setTimeout> | undefined;
  await Promise.race([
    ready,
    new Promise<void>((resolve) => {
      timer = setTimeout(resolve, TEXTS_READY_BOUND_MS);
    }),
  ]);
  clearTimeout(timer);
  return instance.t;
}

/**
 * Devnet builds note each key looked up without a text (and without a default), so browser tests can
 * tell a raw key on screen from a word that happens to look like one.
 */
function devnetMissingTexts() {
  if (typeof window === 'undefined' || import.meta.env?.VITE_DEVNET !== '1') return {};
  const missing = new Set<string>();
  Object.assign(window, { __quorlinMissingTexts: missing });
  return {
    saveMissing: true,
    missingKeyHandler: (_lngs: readonly string[], _ns: string, key: string, fallback: string) => {
      if (fallback === key) missing.add(key);
    },
  };
}

/** Reloads every loaded namespace of the current language (the downtime page refreshes its texts). */
export const reloadTexts = (): Promise<void> => i18next.reloadResources();

export { i18next as texts };
