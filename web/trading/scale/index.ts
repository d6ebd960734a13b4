export {
  scalePriceLadder, scaleSizeWeights, weightedAveragePrice, buildScaleOrders, roundScaleSizes, scaleMaxOrderCount,
  isScaleValid, type ScaleRung, type ScaledRung, MIN_SCALE_SKEW, MAX_SCALE_SKEW,
} from './scaleOrders';
export {
  resolveTpSlPrices, type SlTpInputKind, type SlTpInputValue, type SlTpInfo, type ResolveTpSlInput,
} from './tpSlConversion';
