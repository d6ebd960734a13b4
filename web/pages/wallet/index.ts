// Wallet connection and authentication: what the frame mounts and what other features read.
import './wallet.css';
export { WalletLoginProvider, useWalletKit, type WalletKitContext, type KitWallet } from './kit';
export { WalletFallbackProvider, WalletProofProvider, useWalletProof, prepareWalletConfig, getWalletConfig } from './WalletProvider';
export { getRpcUrls, getChainTransports } from './config/rpcUrls';
export { LOCAL_GETH_CHAIN_ID, DEPOSIT_PARTNER_CHAIN_ID } from './config/chains';
export { provideWalletServices, type WalletServices, type DepositTracking, type DepositButtonProps } from './services';
export { ordinal } from './ordinal';

export { useConnectWallet, useSignMessage, useL1Clients, useWalletNetwork } from './session/walletHooks';
export { useL1AddressSync } from './session/useL1AddressSync';
export { useSyncAccountIndex } from './session/useSyncAccountIndex';
export { checkStoredKey } from './session/checkStoredKey';
export { useIsRegistered, useVerifyAccount } from './session/useIsRegistered';
export { useCreateAccount, useAutoCreateAccount } from './session/useCreateAccount';
export {
  useAccountExistenceState, useSyncAccountExistence, useAccountExists, useAccountDeciding, useKeysDontMatch,
  useIsGeoRestricted, useCanTrade,
} from './session/useAccountExistence';
export { accountExistenceState } from './session/existenceState';
export { useResetSession, resetSession, useDisconnect, useSignOut } from './session/useResetSession';

export { ActionButtonBlocker } from './gate/ActionButtonBlocker';
export { AuthGate } from './gate/AuthGate';
export { AccessRequirementMessage } from './gate/AccessRequirementMessage';
export { useSigningBlock } from './gate/useSigningBlock';
export { MetamaskLogin, AddressDropdown } from './gate/NavbarWallet';
export { WalletOptionsModal } from './gate/WalletOptionsModal';
export { recommendedWallets } from './gate/recommendedWallets';

export { AuthenticateModal, OnboardingHost } from './authenticate/AuthenticateModal';

export { QRLoginDesktopModal, QRLoginButton } from './deviceLink/QRLoginDesktopModal';
export { useDeviceLinkQr } from './deviceLink/useDeviceLinkQr';
export { generateDeviceLinkCode } from './deviceLink/deviceLinkCode';
export { makeDeviceLinkSalt, sealDeviceLinkSecret, openDeviceLinkSecret } from './deviceLink/sealing';
export type { DeviceLinkClaims } from './deviceLink/deviceLinkToken';
export { QrLoginLinkHandler } from './deviceLink/QrLoginLinkHandler';
export { DeviceLinkReceiverModal } from './deviceLink/DeviceLinkReceiverModal';
export { MobileWalletConnectPage, MobileWalletConnectPageBody } from './deviceLink/MobileWalletConnectPage';
