// The navigation bar's session controls: connect, or the connected address's menu.
import { useTranslation } from 'react-i18next';
import { Button } from '../../../app/ui/Button';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../app/ui/DropdownMenu';
import { useResponsive } from '../../../app/ui/responsive';
import { toast } from '../../../app/ui/toast';
import { shortenAddress } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { track } from '../../../app/session/walletEvents';
import { useSignOut } from '../../../app/session/useResetSession';
import { useConnectWallet } from '../../../app/session/walletHooks';

export function MetamaskLogin() {
  const { t } = useTranslation();
  const { isMobile } = useResponsive();
  const { connectWallet } = useConnectWallet();
  const onClick = () => {
    track('CONNECT_WALLET_BUTTON_CLICKED', { source: 'navbar' });
    connectWallet();
  };
  return isMobile ? (
    <Button
      variant="secondary"
      size="sm"
      startIcon="wallet"
      aria-label={t('connect_wallet')}
      dataTestId="navbar-connect"
      onClick={onClick}
    />
  ) : (
    <Button size="sm" dataTestId="navbar-connect" text={t('connect_wallet')} onClick={onClick} />
  );
}

export function AddressDropdown() {
  const { t } = useTranslation();
  const address = useAppStore((s) => s.l1Address);
  const signOut = useSignOut();
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(address);
      toast.success(t('address_copied'));
    } catch {
      /* the clipboard can be refused; nothing else to do */
    }
  };
  return (
    <DropdownMenu>
      <DropdownMenuTrigger text={shortenAddress(address)} data-testid="address-dropdown" />
      <DropdownMenuContent align="end">
        <DropdownMenuItem text={shortenAddress(address)} endIcon="copy" onSelect={() => void copy()} />
        <DropdownMenuItem text={t('disconnect')} data-testid="address-disconnect" onSelect={() => void signOut()} />
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
