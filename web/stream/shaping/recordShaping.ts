// What REST records still need after the model converter made their decimals numbers, so that they
// read as the stream's do; each function returns a copy.
import type { Liquidation, Position, Trade } from '../../api/models';
import { CROSS, ISOLATED } from '../../trading/accountMath/types';

export type FetchedTrade = Trade & Required<Pick<Trade, 'taker_fee' | 'maker_fee' | 'integrator_taker_fee' | 'integrator_maker_fee'>>;

/** Fees a trade leaves out are none. */
export const normalizeTrade = (trade: Trade): FetchedTrade => ({
  ...trade,
  taker_fee: trade.taker_fee ?? 0,
  maker_fee: trade.maker_fee ?? 0,
  integrator_taker_fee: trade.integrator_taker_fee ?? 0,
  integrator_maker_fee: trade.integrator_maker_fee ?? 0,
});

/** The exchange writes a position's margin fraction in percent; the client keeps 1/10,000. */
const normalizePoolPosition = (position: Position): Position => ({
  ...position,
  ...(position.initial_margin_fraction === undefined ? {} : { initial_margin_fraction: position.initial_margin_fraction * 100 }),
  margin_mode: position.margin_mode === 0 ? CROSS : ISOLATED,
});

/** A record (a liquidation) with the positions of its `info` shaped as the stream's. */
export function normalizePoolInfo(record: Liquidation): Liquidation {
  const info = record.info;
  if (!info || !Array.isArray(info.positions)) return { ...record };
  return { ...record, info: { ...info, positions: info.positions.map(normalizePoolPosition) } };
}
