import type { ReactNode } from 'react';

// Stand-ins for providers that the wallet and funds features bring. Each renders its children
// unchanged until its feature lands and replaces it here.
export const WalletLoginProvider = ({ children }: { children: ReactNode }) => <>{children}</>;
export const WalletFallbackProvider = ({ children }: { children: ReactNode }) => <>{children}</>;
export const WalletProofProvider = ({ children }: { children: ReactNode }) => <>{children}</>;
export const CheckoutKitProvider = ({ children }: { children: ReactNode; language?: string; modalSize?: 'wide' }) => <>{children}</>;
