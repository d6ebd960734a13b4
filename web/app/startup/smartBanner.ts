import { appSettings } from '../settings';

/** Brave and Safari on iOS show their own app banner (or block ours); everyone else may get it. */
export function wantsSmartBanner(userAgent: string, isBrave: boolean): boolean {
  if (isBrave) return false;
  const iOS = /iPad|iPhone|iPod/.test(userAgent);
  const safari = /Safari/.test(userAgent) && !/CriOS|FxiOS|EdgiOS|OPiOS|Chrome/.test(userAgent);
  return !(iOS && safari);
}

const OPTIONS: Record<string, string | undefined> = {
  title: 'Quorlin',
  author: 'Quorlin',
  price: 'Available ',
  'price-suffix-apple': ' - On the App Store',
  'price-suffix-google': ' - In Google Play',
  'icon-apple': '/ios-icon.png',
  'icon-google': '/android-icon.png',
  button: 'Open',
  'button-url-apple': appSettings.appStoreUrl,
  'button-url-google': appSettings.playStoreUrl,
  'enabled-platforms': 'android,ios',
  'hide-path': '/',
};

/** The mobile app banner; on desktop browsers the library itself shows nothing. */
export async function loadSmartBanner(): Promise<void> {
  if (!appSettings.appStoreUrl && !appSettings.playStoreUrl) return;
  const brave = Boolean((navigator as Navigator & { brave?: unknown }).brave);
  if (!wantsSmartBanner(navigator.userAgent, brave)) return;
  for (const [name, content] of Object.entries(OPTIONS)) {
    if (!content) continue;
    const meta = document.createElement('meta');
    meta.name = `smartbanner:${name}`;
    meta.content = content;
    document.head.appendChild(meta);
  }
  try {
    const [{ default: SmartBanner }] = await Promise.all([
      import('smartbanner.js/src/smartbanner.js'),
      import('smartbanner.js/dist/smartbanner.min.css'),
    ]);
    new SmartBanner().publish();
  } catch (error) {
    console.warn('app banner unavailable', error);
  }
}
