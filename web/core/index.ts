export {
  AccountType, MarginMode, RouteType, MarketKind, AccountTradingMode, OrderDirection, ApiKeySlot, PlatformType,
  TxStatus, ORDER_KINDS, type OrderKind, ACCOUNT_EXISTENCE_STATES, type AccountExistence,
} from '../trading/orderModel/accountEnums';
export {
  detectEnvironment, getStreamEncoding, getReferralCode, isImpersonating, type NetworkLabel, type StreamEncoding,
  isMainnet, isLocalHost, getCustomServer, isFirefox,
} from './environment';
export { delay, wait } from './delay';
export { copyToClipboard, copyImageToClipboard } from './clipboard';
export { queryClient } from './queryClient';
export { installShims } from './shims';
