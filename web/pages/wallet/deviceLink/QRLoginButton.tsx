// The navbar's device-link button; the modal (QR drawing and token crypto) loads on first click.
import { lazy, Suspense, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { track } from '../../../app/session/walletEvents';

const QRLoginDesktopModal = lazy(() => import('./QRLoginDesktopModal').then((m) => ({ default: m.QRLoginDesktopModal })));

export function QRLoginButton() {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  return (
    <>
      <Button
        variant="secondary"
        size="sm"
        startIcon="devices"
        aria-label={t('link_mobile_device')}
        dataTestId="qr-login-button"
        onClick={() => {
          track('QR_LOGIN_LINK_CLICKED');
          setOpen(true);
        }}
      />
      {open && (
        <Suspense fallback={null}>
          <QRLoginDesktopModal open onClose={() => setOpen(false)} />
        </Suspense>
      )}
    </>
  );
}
