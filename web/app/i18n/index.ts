export { initTexts, reloadTexts, texts, TEXTS_READY_BOUND_MS } from './i18n';
export { useI18nInit } from './useI18nInit';
export { pickLocale, isSupportedLocale, SUPPORTED_LOCALES, SELECTED_LOCALE_KEY, type Locale } from './locales';
export { chooseLanguage } from './changeLanguage';
export { RichText, renderRichText, SafeExternalLink, type RichComponents } from './RichText';
export { isSafeHttpUrl, parseMarkup } from './markup';
export { HOSTED_TEXTS_TIMEOUT_MS } from './hostedBackend';
export { NAMESPACES } from './embeddedBackend';
export { isMaintenanceScheduled, isPublicPoolMaintenance } from '../../core/constants/maintenance';
