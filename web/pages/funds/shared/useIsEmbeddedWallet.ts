// Whether the primary wallet is an embedded one: the login kit keeps its key for the user, who
// reaches it through the kit's profile.
import { useWalletKit } from '../../../app/session/walletKit';

export const useIsEmbeddedWallet = (): boolean => useWalletKit().primaryWallet?.connector.isEmbeddedWallet ?? false;
