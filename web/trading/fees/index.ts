export {
  getFeeRates, computeMarketFees, formatFeePercent, stakingTierIndex, feeTierIndex, nextFeeTierFrom, type FeeTierRow,
  type PremiumTierName, type TierName, feeTierTable, type FeeRates, feeTiers, userTierOptions, type FeeTicks,
  feeTickToRate, type MarketFeeFlags, feeTierLadder, type NextFeeTier,
} from './feeTiers';
export {
  lookupVolumeTierFee, getVenueFees, computeFeeSavings, type VolumeFeeRow, type Venue, feeComparisonVenues,
  venueFeeSchedules,
} from './venues';
export { computeLeaseFee } from './leaseFee';
