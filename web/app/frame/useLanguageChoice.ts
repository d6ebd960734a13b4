import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { chooseLanguage } from '../i18n/changeLanguage';
import type { Locale } from '../i18n/locales';
import { analytics, EVENTS } from '../analytics';

/** Both language pickers' action: report, remember, switch (the checkout kit follows the texts). */
export function useChooseLanguage() {
  const { i18n } = useTranslation();
  return (next: Locale) => {
    analytics.track(EVENTS.LANGUAGE_UPDATED, { oldLanguage: i18n.language, newLanguage: next });
    void chooseLanguage(next);
  };
}

/** The address's `locale` follows the language ("en" removes it); the entry is replaced, not pushed. */
export function nextLocaleSearch(search: string, language: string): string | null {
  const params = new URLSearchParams(search);
  const current = params.get('locale');
  if (language === 'en') {
    if (current === null) return null;
    params.delete('locale');
  } else {
    if (current === language) return null;
    params.set('locale', language);
  }
  const text = params.toString();
  return text ? `?${text}` : '';
}

export function useLocaleParamSync() {
  const { i18n } = useTranslation();
  const { pathname, search, hash } = useLocation();
  const navigate = useNavigate();
  const language = i18n.language;
  useEffect(() => {
    if (!language) return;
    const next = nextLocaleSearch(search, language);
    if (next !== null) navigate({ pathname, search: next, hash }, { replace: true });
  }, [language, pathname, search, hash, navigate]);
}
