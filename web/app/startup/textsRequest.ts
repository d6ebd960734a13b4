// The hosted texts are asked for while the rest of the main module is still being evaluated: the
// gate shows nothing until they are in, and it only starts the texts once the root has rendered.
import { appSettings } from '../settings';
import { NAMESPACES } from '../i18n/embeddedBackend';
import { requestHostedTexts } from '../i18n/hostedBackend';
import { pickLocale } from '../i18n/locales';

// The chosen language and English, its fallback: what the texts' first load reads.
if (typeof window !== 'undefined') requestHostedTexts({ urlTemplate: appSettings.translationsUrl }, [pickLocale(), 'en'], NAMESPACES);
