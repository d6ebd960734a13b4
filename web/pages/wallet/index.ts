// Wallet connection and authentication: the screens and gates the frame mounts. The session
// services they use live in app/session.
import './wallet.css';
export { WalletFallbackProvider, WalletProofProvider, useWalletProof, prepareWalletConfig, getWalletConfig } from './WalletProvider';
export { getRpcUrls, getChainTransports } from './config/rpcUrls';
export { LOCAL_GETH_CHAIN_ID, DEPOSIT_PARTNER_CHAIN_ID } from './config/chains';
export { ordinal } from './ordinal';

export { ActionButtonBlocker } from './gate/ActionButtonBlocker';
export { AuthGate } from './gate/AuthGate';
export { AccessRequirementMessage } from './gate/AccessRequirementMessage';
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
