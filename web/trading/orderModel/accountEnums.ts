// Enumerations shared across the client; values are the exchange's.

export enum AccountType {
  Main = 0,
  Sub = 1,
  Public = 2,
  QuorlinPublic = 3,
  Staking = 4,
}

export enum MarginMode {
  CROSS = 0,
  ISOLATED = 1,
}

/** The side of an account (and the kind of a market). */
export enum RouteType {
  Perps = 0,
  Spot = 1,
}
export enum AccountTradingMode {
  CLASSIC = 0,
  UNIFIED = 1,
}

export enum OrderDirection {
  Short = 0,
  Long = 1,
}

export enum ApiKeySlot {
  DESKTOP = 0,
  QR = 1,
  MOBILE_BROWSER = 2,
}

export enum PlatformType {
  PlatformWeb = 0,
  PlatformMobileApp = 1,
  PlatformMobileBrowser = 2,
}

/** Any status other than these two is final. */
export enum TxStatus {
  StatusFailed = 0,
  StatusPending = 1,
}

export const ORDER_KINDS = [
  'market',
  'limit',
  'stop-loss',
  'stop-loss-limit',
  'take-profit',
  'take-profit-limit',
  'twap',
  'scale',
] as const;
export type OrderKind = (typeof ORDER_KINDS)[number];

const ACCOUNT_EXISTENCE_STATES = [
  'NoWallet',
  'Deciding',
  'ShouldDeposit',
  'DepositInProgress',
  'Creating',
  'KeysDontMatch',
  'Exists',
] as const;
export type AccountExistence = (typeof ACCOUNT_EXISTENCE_STATES)[number];
