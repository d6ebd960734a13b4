// The kit's provider at the root: hands the kit the configuration, theme, language and size
// whenever one of them changes.
import { useEffect, type ReactNode } from 'react';
import { checkoutTheme, useCheckoutConfig } from './checkoutConfig';
import { loadCheckoutKit } from './checkoutKit';

export function CheckoutKitProvider({ children, language, modalSize }: { children: ReactNode; language: string; modalSize: 'wide' }) {
  const config = useCheckoutConfig();
  useEffect(() => {
    if (!config) return;
    let live = true;
    void loadCheckoutKit().then((kit) => {
      if (live) kit?.configure({ ...config, theme: checkoutTheme, locale: language, modalSize });
    });
    return () => {
      live = false;
    };
  }, [config, language, modalSize]);
  return <>{children}</>;
}
