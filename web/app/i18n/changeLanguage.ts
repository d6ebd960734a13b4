import { useAppStore } from '../../core/store';
import { playSound } from '../sounds/playSound';
import { texts } from './i18n';
import { storeSelectedLocale, type Locale } from './locales';

/** The language pickers' action: remember the choice, switch the texts, and cheer for Spanish. */
export async function chooseLanguage(locale: Locale): Promise<void> {
  storeSelectedLocale(locale);
  if (locale === 'es' && useAppStore.getState().preferences.funMode) playSound('kavel');
  await texts.changeLanguage(locale);
}
