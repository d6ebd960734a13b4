export { initTexts, reloadTexts, texts } from './i18n';
