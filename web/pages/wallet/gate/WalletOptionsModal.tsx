// The plain wallet list, used when no login kit runs: every connector wagmi knows, including
// the generic injected one (a wallet that does not announce itself is still reachable).
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { Button } from '../../../app/ui/Button';
import { useAppStore } from '../../../core/store';
import { EMBEDDED_WALLET_KEY } from '../../../app/session/loginKit';
import { loadWalletLayer, useWalletConnectors, type WalletConnector } from '../../../app/session/walletLayer';
import { walletConnected } from './walletConnected';

/** Announced wallets first; the generic injected entry only when no announced wallet exists. */
function listedConnectors(connectors: readonly WalletConnector[]): WalletConnector[] {
  // The login kit's e-mail wallet is signed into through the kit, never from this list.
  const announced = connectors.filter((c) => c.id !== 'injected' && c.id !== EMBEDDED_WALLET_KEY && c.type === 'injected');
  const others = connectors.filter((c) => c.type !== 'injected');
  const generic = connectors.filter((c) => c.id === 'injected');
  return [...announced, ...(announced.length ? [] : generic), ...others];
}

export function WalletOptionsModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showWalletOptions);
  // The list opens once the wallet layer runs (the connect controls load it first).
  const connectors = useWalletConnectors();
  const [isPending, setPending] = useState(false);
  const close = () => useAppStore.setState({ showWalletOptions: false });
  const choose = async (connector: WalletConnector) => {
    setPending(true);
    try {
      await (await loadWalletLayer()).connect(connector.uid);
      walletConnected(connector.id, 'wallet_added');
    } catch (error) {
      console.error('wallet connection failed', error);
    } finally {
      setPending(false);
    }
  };
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && close()}
      title={t('connect_wallet')}
      dataTestId="wallet-options"
      byPassModalDisabledRoutes
    >
      <div className="q-wallet-options">
        {listedConnectors(connectors).map((c) => (
          <Button
            key={c.uid}
            variant="neutral"
            className="q-w-full"
            disabled={isPending}
            dataTestId={`wallet-option-${c.id}`}
            onClick={() => void choose(c)}
          >
            {c.icon && <img src={c.icon} alt="" width={20} height={20} />}
            {c.name}
          </Button>
        ))}
      </div>
    </ResponsiveModal>
  );
}
