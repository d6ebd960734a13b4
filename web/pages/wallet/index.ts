// Wallet connection and authentication: what the frame mounts and what other features read.
import './wallet.css';
export { WalletLoginProvider, useWalletKit, type WalletKitContext, type KitWallet } from '../../app/session/walletKit';
export { WalletFallbackProvider, WalletProofProvider, useWalletProof, prepareWalletConfig, getWalletConfig } from './WalletProvider';
export { getRpcUrls, getChainTransports } from './config/rpcUrls';
export { LOCAL_GETH_CHAIN_ID, DEPOSIT_PARTNER_CHAIN_ID } from './config/chains';
export { provideWalletServices, type WalletServices, type DepositTracking, type DepositButtonProps } from '../../app/session/walletServices';
export { ordinal } from './ordinal';

export { useConnectWallet, useSignMessage, useL1Clients, useWalletNetwork } from '../../app/session/walletHooks';
export { useL1AddressSync } from '../../app/session/useL1AddressSync';
export { useSyncAccountIndex } from '../../app/session/useSyncAccountIndex';
export { checkStoredKey } from '../../app/session/checkStoredKey';
export { useIsRegistered, useVerifyAccount } from '../../app/session/useIsRegistered';
export { useCreateAccount, useAutoCreateAccount } from '../../app/session/useCreateAccount';
export {
  useAccountExistenceState, useSyncAccountExistence, useAccountExists, useAccountDeciding, useKeysDontMatch,
  useIsGeoRestricted, useCanTrade,
} from '../../app/session/useAccountExistence';
export { accountExistenceState } from '../../app/session/existenceState';
export { useResetSession, resetSession, useDisconnect, useSignOut } from '../../app/session/useResetSession';

export { ActionButtonBlocker } from './gate/ActionButtonBlocker';
export { AuthGate } from './gate/AuthGate';
export { AccessRequirementMessage } from './gate/AccessRequirementMessage';
export { useSigningBlock } from '../../app/session/useSigningBlock';
export { MetamaskLogin, AddressDropdown } from './gate/NavbarWallet';
export { WalletOptionsModal } from './gate/WalletOptionsModal';
export { recommendedWallets } from './gate/recommendedWallets';

export { AuthenticateModal, OnboardingHost } from './authenticate/AuthenticateModal';

export { QRLoginDesktopModal } from './deviceLink/QRLoginDesktopModal';
export { QRLoginButton } from './deviceLink/QRLoginButton';
export { useDeviceLinkQr } from './deviceLink/useDeviceLinkQr';
export { generateDeviceLinkCode } from './deviceLink/deviceLinkCode';
export { makeDeviceLinkSalt, sealDeviceLinkSecret, openDeviceLinkSecret } from './deviceLink/sealing';
export type { DeviceLinkClaims } from './deviceLink/deviceLinkToken';
export { QrLoginLinkHandler } from './deviceLink/QrLoginLinkHandler';
export { DeviceLinkReceiverModal } from './deviceLink/DeviceLinkReceiverModal';
export { MobileWalletConnectPage, MobileWalletConnectPageBody } from './deviceLink/MobileWalletConnectPage';
