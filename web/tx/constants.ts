/** Order types the order-type filter leaves out. */
export const orderTypesWithoutFilter = ['market', 'liquidation', 'twap-sub'] as const;

/** The web application's address with scheme (build setting). */
export const APP_BASE_URL: string =
  (import.meta.env as Record<string, string | undefined> | undefined)?.VITE_APP_BASE_URL ?? 'https://app.quorlin.com';
