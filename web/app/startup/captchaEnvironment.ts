import { appSettings } from '../settings';

/** The firewall challenge settings the (switched-off) challenge dialog would read. */
export async function initCaptchaEnvironment(target: Record<string, unknown> = window as unknown as Record<string, unknown>): Promise<void> {
  target.AWS_WAF_ENV = { JSAPI_URL: appSettings.captchaScriptUrl, CAPTCHA_API_KEY: '' };
}
