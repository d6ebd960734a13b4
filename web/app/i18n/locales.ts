import { getItem, setItem } from '../../core/storage/localStore';

const SUPPORTED_LOCALES = ['en', 'zh', 'ko', 'ja', 'tr', 'es', 'ru'] as const;
export type Locale = (typeof SUPPORTED_LOCALES)[number];
const SELECTED_LOCALE_KEY = 'selected_locale';

const isSupportedLocale = (value: unknown): value is Locale =>
  typeof value === 'string' && (SUPPORTED_LOCALES as readonly string[]).includes(value);

/** The page's `locale` parameter, else the stored choice, else English; unsupported values are ignored. */
export function pickLocale(search: string = typeof window === 'undefined' ? '' : window.location.search): Locale {
  const asked = new URLSearchParams(search).get('locale');
  if (isSupportedLocale(asked)) return asked;
  const stored = getItem(SELECTED_LOCALE_KEY);
  if (isSupportedLocale(stored)) return stored;
  return 'en';
}

export const storeSelectedLocale = (locale: Locale): void => setItem(SELECTED_LOCALE_KEY, locale);
