// Controls of page features that the navigation bar shows. The root layout hands them in,
// so the frame never imports a page folder; without a provider the slots draw nothing.
import { createContext, useContext, type ComponentType } from 'react';

export interface FrameSlots {
  /** The connect button while no wallet is connected. */
  WalletConnect: ComponentType;
  /** The address menu of a connected wallet that has no account yet. */
  WalletAddressMenu: ComponentType;
  /** The button that shows the device-link code. */
  DeviceLinkButton: ComponentType;
  /** The latest block height, opening it in the explorer. */
  BlockHeightPill: ComponentType;
  /** The sub-accounts menu's switch-back or create button. */
  SubAccountMenuActions: ComponentType<{ onCloseMenu?: () => void }>;
  /** "Invite": opens the referral modal (icon only in the navigation bar). */
  ReferralShareButton: ComponentType<{ noText?: boolean; neutral?: boolean; className?: string; onClick?: () => void }>;
}

const Nothing = () => null;
const FrameSlotsContext = createContext<FrameSlots>({
  WalletConnect: Nothing,
  WalletAddressMenu: Nothing,
  DeviceLinkButton: Nothing,
  BlockHeightPill: Nothing,
  SubAccountMenuActions: Nothing,
  ReferralShareButton: Nothing,
});

export const FrameSlotsProvider = FrameSlotsContext.Provider;
export const useFrameSlots = (): FrameSlots => useContext(FrameSlotsContext);
