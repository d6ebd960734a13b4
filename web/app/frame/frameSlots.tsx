// Controls of the wallet feature that the navigation bar shows. The root layout hands them in,
// so the frame never imports a page folder; without a provider the slots draw nothing.
import { createContext, useContext, type ComponentType } from 'react';

export interface FrameSlots {
  /** The connect button while no wallet is connected. */
  WalletConnect: ComponentType;
  /** The address menu of a connected wallet that has no account yet. */
  WalletAddressMenu: ComponentType;
  /** The button that shows the device-link code. */
  DeviceLinkButton: ComponentType;
}

const Nothing = () => null;
const FrameSlotsContext = createContext<FrameSlots>({ WalletConnect: Nothing, WalletAddressMenu: Nothing, DeviceLinkButton: Nothing });

export const FrameSlotsProvider = FrameSlotsContext.Provider;
export const useFrameSlots = (): FrameSlots => useContext(FrameSlotsContext);
