import { appSettings } from '../settings';

/** The firewall challenge settings the (switched-off) challenge dialog would read. */
export async function initCaptchaEnvironment(target: object = window): Promise<void> {
  Object.assign(target, { AWS_WAF_ENV: { JSAPI_URL: appSettings.captchaScriptUrl, CAPTCHA_API_KEY: '' } });
}
