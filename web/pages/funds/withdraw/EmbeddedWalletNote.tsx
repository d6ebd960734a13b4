// The note of a withdrawal to the login kit's embedded wallet: its link leaves the dialog for the
// wallet's profile, where the kit keeps that wallet.
import { Trans } from 'react-i18next';
import { useWalletKit } from '../../../app/session/walletKit';
import { useIsEmbeddedWallet } from '../shared/useIsEmbeddedWallet';
import { useWithdrawStore } from '../../../app/funds/withdrawStore';

export function EmbeddedWalletNote({ target }: { target: string }) {
  const wallet = useWalletKit();
  const embedded = useIsEmbeddedWallet();
  const closeModal = useWithdrawStore((s) => s.closeModal);
  if (!embedded || target.toLowerCase() !== wallet.primaryWallet?.address.toLowerCase()) return null;
  const openProfile = () => {
    closeModal();
    wallet.setShowDynamicUserProfile(true);
  };
  return (
    <p className="qf-explain" data-testid="withdraw-embedded-wallet-note">
      <Trans
        i18nKey="withdraw_modal_embedded_wallet_warning"
        components={{
          Profile: <button type="button" className="qf-link" data-testid="withdraw-embedded-wallet-profile" onClick={openProfile} />,
        }}
      />
    </p>
  );
}
