import { useEffect } from 'react';
import { useAppStore } from '../../core/store';

/** The firewall challenge is switched off: a request for it is withdrawn at once. */
export function CaptchaDialog() {
  const requested = useAppStore((s) => s.showAWSWAFCaptcha);
  useEffect(() => {
    if (requested) useAppStore.setState({ showAWSWAFCaptcha: false });
  }, [requested]);
  return null;
}
