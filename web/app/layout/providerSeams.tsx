import type { ReactNode } from 'react';

// The outside checkout kit's provider comes with the funds pages; until then it renders its
// children unchanged.
export const CheckoutKitProvider = ({ children }: { children: ReactNode; language?: string; modalSize?: 'wide' }) => <>{children}</>;
