import { createAppSelector, selectorName } from './createAppSelector';
import type { AppState } from '../store';
import { computeMarketFees, type FeeTicks } from '../../trading/fees/feeTiers';
import type { Market } from '../../trading/referenceData/types';
import { selectCurrentMarket } from './marketSelectors';

function feeTicksOf(limits: unknown): FeeTicks | null {
  const l = limits as Partial<FeeTicks> | null | undefined;
  if (typeof l?.current_taker_fee_tick !== 'number' || typeof l?.current_maker_fee_tick !== 'number') return null;
  return { current_taker_fee_tick: l.current_taker_fee_tick, current_maker_fee_tick: l.current_maker_fee_tick };
}

const selectAccountLimits = (s: AppState) => s.accountLimits;
const selectUserTier = (s: AppState) => s.userTier;

export const selectFeeTicks = createAppSelector([selectAccountLimits], selectorName('selectFeeTicks', feeTicksOf));

/** Maker and taker rates in the current market for the account's tier or fee ticks. */
export const selectCurrentMarketFees = createAppSelector(
  [selectCurrentMarket, selectUserTier, selectFeeTicks],
  selectorName('selectCurrentMarketFees', (market: Market | undefined, tier: string | null, ticks: FeeTicks | null) =>
    computeMarketFees(market, tier, ticks),
  ),
);
