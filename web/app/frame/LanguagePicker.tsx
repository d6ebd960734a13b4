import { lightFormat as format } from 'date-fns';
import { useTranslation } from 'react-i18next';
import { usePreference } from '../../core/preferences';
import { useAvailableLocales } from '../../stream/queries/localeAccess';
import { getDatePlaceholder } from '../../stream/shaping/dates';
import type { Locale } from '../i18n/locales';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../ui/DropdownMenu';
import { Icon } from '../ui/Icon';
import { useChooseLanguage, useLocaleParamSync } from './useLanguageChoice';

export const DATE_ORDERS = ['M/d/yyyy', 'd/M/yyyy'] as const;

/** "3/4/2026 - MM/DD/YYYY": today in the format, then its placeholder. */
export const dateFormatLabel = (order: string, today = new Date()) => `${format(today, order)} - ${getDatePlaceholder(order)}`;

export function LanguagePicker() {
  const { t, i18n } = useTranslation();
  const locales = useAvailableLocales();
  const choose = useChooseLanguage();
  const [dateOrder, setDateOrder] = usePreference('dateFormatting');
  useLocaleParamSync();
  return (
    <DropdownMenu modal={false}>
      <DropdownMenuTrigger
        aria-label="Select language and date format"
        data-testid="localization-picker-trigger-navbar"
        startIcon="globe"
        hideChevron
      />
      <DropdownMenuContent align="end" className="q-localization-menu">
        <div className="q-menu-heading">
          <Icon icon="language" className="q-size-14" /> {t('language')}
        </div>
        {locales.map((l) => (
          <DropdownMenuItem key={l.code} text={l.name} selected={i18n.language === l.code} onSelect={() => choose(l.code as Locale)} />
        ))}
        <div className="q-menu-heading">
          <Icon icon="calendar" className="q-size-14" /> {t('date_formatting')}
        </div>
        {DATE_ORDERS.map((order) => (
          <DropdownMenuItem key={order} text={dateFormatLabel(order)} selected={dateOrder === order} onSelect={() => setDateOrder(order)} />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
