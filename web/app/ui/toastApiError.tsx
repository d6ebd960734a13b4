import type { ReactElement } from 'react';
import i18next from 'i18next';
import { useAppStore } from '../../core/store';
import { getErrorMessageKey } from '../../trading/errors/errorMessageKey';
import { analytics, ANALYTICS_EVENTS } from '../analytics';
import { RichText } from '../i18n/RichText';
import { TextButton } from './Button';
import { toast, type ToastId } from './toast';

const SWITCH_ACTIONS: Record<string, () => ReactElement> = {
  'api_errors.encourage_to_premium': () => (
    <TextButton
      text={i18next.t('upgrade_to_premium')}
      onClick={() => {
        analytics.track(ANALYTICS_EVENTS.TIER_SWITCH_BUTTON_CLICKED, { source: 'error_toast' });
        useAppStore.setState({ showAccountTierSwitch: true });
      }}
    />
  ),
  'api_errors.invalid_margin_mode': () => (
    <TextButton text={i18next.t('update_margin_mode')} onClick={() => useAppStore.setState({ showMarginModeModal: true })} />
  ),
};

/** Shows an exchange failure as an error toast with its message; never throws. */
export async function toastApiError(error: unknown, fallbackKey?: string): Promise<ToastId> {
  let key: string;
  try {
    key = await getErrorMessageKey(error, fallbackKey);
  } catch {
    key = fallbackKey ?? 'errors_generic_try_again';
  }
  const action = SWITCH_ACTIONS[key];
  const title = action ? <RichText i18nKey={key} components={{ Switch: action() }} /> : i18next.t(key);
  return toast.error(title);
}
