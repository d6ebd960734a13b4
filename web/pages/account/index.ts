// What other page areas take from account management: an asset's margin form.
export { AssetMarginModeForm } from './tradingMode/AssetMarginModeForm';
export type { MarginFormAsset } from './tradingMode/AssetMarginModeForm';
