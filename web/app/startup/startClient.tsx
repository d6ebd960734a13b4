import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { RouterProvider } from 'react-router';
import { createApiClients, setHealthNotifier } from '../../api';
import { startErrorReporting } from '../../core/errorReporting';
import { isImpersonating } from '../../core/environment';
import { startApp } from '../../core/init';
import { exposeSelectorStats } from '../../core/selectors/createAppSelector';
import { installShims } from '../../core/shims';
import { installCandleSubscriptions } from '../../core/store';
import { installSignerRuntime } from '../../tx/runtime';
import { installTxTokenProvider } from '../../tx/auth/installTokenProvider';
import { configurePoolSettings } from '../../stream/pools/poolSettings';
import { requestReferenceData } from '../../stream';
import { queryClient } from '../../core/queryClient';
import { poolDeploymentSettings } from '../settings';
import { RootLayout } from '../layout/RootLayout';
import { createAppRouter } from '../routes/routeTable';
import { setRouteNavigator } from '../routes/routeNavigator';
import { preloadPage } from '../routes/pages';
import { preloadEmbeddedTexts } from '../i18n/embeddedBackend';
import { startTexts } from '../i18n/useI18nInit';
import { toast } from '../ui/toast';
import { initCaptchaEnvironment } from './captchaEnvironment';
import { takeVersionInfo } from './versionRequest';
import { analytics } from '../analytics';
import { installNotificationPresenter } from '../notifiers/notificationPresenter';
import { loadLayoutPreferences } from '../../core/preferences/layout/layoutStore';
import { installHostVaultKey } from '../desktop/hostVaultKey';
import { exposeForTests, markStartup } from './startupMarks';
import { firstScreenDrawn } from './firstScreen';
import { payFirstUseCosts } from './firstUseCosts';

/** The page's start-up, step by step; nothing is drawn before the last step. */
export async function startClient(rootElement: HTMLElement): Promise<void> {
  // The texts and the opening page download while the steps below run; the texts, which the gate
  // waits for, initialise meanwhile.
  preloadEmbeddedTexts();
  startTexts(queryClient);
  preloadPage(window.location.pathname);
  installShims(window);
  installSignerRuntime(window);
  // Before anything reads a stored key.
  installHostVaultKey();
  markStartup('shims');

  exposeSelectorStats(window);
  installCandleSubscriptions();
  markStartup('candle-subscriptions');

  const impersonating = isImpersonating();
  if (!impersonating) {
    // The page is idle while the record's answer is read.
    void payFirstUseCosts();
    const version = await takeVersionInfo();
    // The client library arrives in the background once the first screen is up; start-up does
    // not wait for it, and what is reported meanwhile waits for it.
    void startErrorReporting(version, { loadAfter: firstScreenDrawn() });
    markStartup('version-and-error-reporting');
  }

  loadLayoutPreferences();
  markStartup('layout-preferences');

  await initCaptchaEnvironment();
  markStartup('captcha-environment');

  const router = createAppRouter(<RootLayout />);
  setRouteNavigator((path) => void router.navigate(path));
  markStartup('router');

  if (!impersonating) {
    analytics.init();
    markStartup('analytics');
  }

  setHealthNotifier(({ id, title, duration }) => toast.error(title, { id, duration }));
  installNotificationPresenter();
  // Private calls and the stream take their tokens from the signer's cache. The signer module
  // itself is loaded by the account check once a registered account is current.
  installTxTokenProvider();
  configurePoolSettings(poolDeploymentSettings);
  startApp(createApiClients());
  // The trade page binds its market from this data; its requests need not wait for the first render.
  requestReferenceData(queryClient);
  markStartup('start-app');

  createRoot(rootElement).render(
    <StrictMode>
      <RouterProvider router={router} />
    </StrictMode>,
  );
  markStartup('root');
  exposeForTests('toast', toast);
}
