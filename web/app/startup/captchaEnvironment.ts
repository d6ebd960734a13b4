import { memberOf } from '../../core/memberOf';
import { appSettings } from '../settings';

/** The firewall challenge settings the page keeps on its window. */
interface CaptchaEnvironment {
  JSAPI_URL: string;
  CAPTCHA_API_KEY: string;
}

/** Sets the firewall challenge settings: the challenge script's address (a build setting) and an empty key. */
export async function initCaptchaEnvironment(target: object = window): Promise<void> {
  Object.assign(target, { AWS_WAF_ENV: { JSAPI_URL: appSettings.captchaScriptUrl, CAPTCHA_API_KEY: '' } satisfies CaptchaEnvironment });
}

/** The challenge script to load and its key, when the settings name an http(s) script; else none. */
export function readCaptchaEnvironment(target: object = window): { scriptUrl: string; apiKey: string } | null {
  // The captcha vendor reads this global; nothing declares it.
  const env = memberOf(target, 'AWS_WAF_ENV');
  const url = memberOf(env, 'JSAPI_URL');
  const key = memberOf(env, 'CAPTCHA_API_KEY');
  const scriptUrl = typeof url === 'string' ? url.trim() : '';
  if (!/^https?:\/\//i.test(scriptUrl)) return null;
  return { scriptUrl, apiKey: typeof key === 'string' ? key : '' };
}
