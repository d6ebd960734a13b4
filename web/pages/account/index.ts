// What other page areas take from account management: the trading-mode button and an asset's margin form.
export { AccountTradingModeButton } from './tradingMode/AccountTradingModeButton';
export { AssetMarginModeForm } from './tradingMode/AssetMarginModeForm';
export type { MarginFormAsset } from './tradingMode/AssetMarginModeForm';
