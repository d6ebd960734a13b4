export { getInterfaceLanguages, type InterfaceLanguage, INTERFACE_LANGUAGES } from './languages';
export {
  BATCH_SIZE_CLOSE_ALL, MAX_CLOSE_POSITIONS_STANDARD, PUBLIC_POOLS_START_CURSOR, MIN_POOL_TVL, MIN_DEPOSIT_USD,
  DEFAULT_FAST_BRIDGE_LIMIT, ONE_MINUTE_MS, ORDER_BOOK_GROUPING_STEPS,
} from './limits';
export {
  ChainId, USDC_TOKEN_ADDRESS, ZERO_ADDRESS, CHECKOUT_CHAIN_ID, type DepositChain, depositChains,
} from './chains';
export { getOrderBookGroupMultiplier, defaultGroupMultiplierByMarket } from '../../trading/orderBook/groupingDefaults';
export {
  getTradeShareText, X_HANDLE, MESSAGING_SHARE_URL, X_POST_INTENT_URL, referralShareText, referralShareTextForX,
  tradeShareText,
} from './shareTexts';
export { PRODUCT_LINKS } from './productLinks';
export { isMaintenanceScheduled, isPublicPoolMaintenance } from './maintenance';
export { thousandfoldSymbolAliases } from '../../trading/referenceData/marketKeys';
