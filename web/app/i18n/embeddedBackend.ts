import type { BackendModule, ReadCallback } from 'i18next';

export const NAMESPACES = ['translations', 'settings', 'tokens', 'dynamic'] as const;
type Namespace = (typeof NAMESPACES)[number];

// The English texts live in their own chunk so the first script stays small.
const loaders: Record<Namespace, () => Promise<{ default: Record<string, unknown> }>> = {
  translations: () => import('./resources/en/translations.json'),
  settings: () => import('./resources/en/settings.json'),
  tokens: () => import('./resources/en/tokens.json'),
  dynamic: () => import('./resources/en/dynamic.json'),
};

/** Starts fetching the English chunks so they are there when the texts initialise. */
export function preloadEmbeddedTexts(): void {
  for (const load of Object.values(loaders)) load().catch(() => {});
}

/** The texts built into the client: English only; other languages fall back to it key by key. */
export const embeddedBackend: BackendModule = {
  type: 'backend',
  init() {},
  read(language: string, namespace: string, callback: ReadCallback) {
    const load = language === 'en' ? loaders[namespace as Namespace] : undefined;
    if (!load) {
      callback(new Error(`no embedded texts for ${language}/${namespace}`), false);
      return;
    }
    load().then(
      (module) => callback(null, module.default),
      (error: Error) => callback(error, false),
    );
  },
};
