import { useTranslation } from 'react-i18next';
import { appSettings } from '../settings';
import { Modal } from '../ui/Modal';
import { ExternalLink } from './ExternalLink';

export interface MobileAppModalProps {
  open: boolean;
  onClose: () => void;
  titleKey?: string;
  descriptionKey?: string;
}

/** The mobile app's picture, split into the two store links. */
export function MobileAppModal({ open, onClose, titleKey = 'mobile_app_menu', descriptionKey }: MobileAppModalProps) {
  const { t } = useTranslation();
  return (
    <Modal
      open={open}
      onOpenChange={(next) => !next && onClose()}
      title={t(titleKey)}
      className="q-mobile-app-modal"
      dataTestId="mobile-app-modal"
    >
      {descriptionKey && <p className="q-fg-secondary">{t(descriptionKey)}</p>}
      <div className="q-mobile-app-image">
        <ExternalLink href={appSettings.playStoreUrl} aria-label="Download on Google Play" className="q-half-link" />
        <ExternalLink href={appSettings.appStoreUrl} aria-label="Download on App Store" className="q-half-link" />
      </div>
    </Modal>
  );
}
