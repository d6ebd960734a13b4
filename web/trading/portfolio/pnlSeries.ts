// An account's PnL series: the value and net flow of a point by kind, and the series the charts draw.

export interface PnlPoint {
  timestamp: number;
  trade_pnl: number;
  trade_spot_pnl: number;
  pool_pnl: number;
  staking_pnl: number;
  inflow: number;
  outflow: number;
  spot_inflow: number;
  spot_outflow: number;
  pool_inflow: number;
  pool_outflow: number;
  pool_total_shares: number;
  staking_inflow: number;
  staking_outflow: number;
  staked_qrn: number;
  volume: number;
}
export type PnlKind = 'total_pnl' | 'trade_spot_pnl' | 'trade_pnl' | 'pool_pnl' | 'staking_pnl';

export function getPnlByKind(point: PnlPoint | null | undefined, kind: string): number {
  if (!point) return 0;
  switch (kind) {
    case 'total_pnl':
      return point.trade_pnl + point.trade_spot_pnl + point.pool_pnl + point.staking_pnl;
    case 'trade_pnl':
    case 'trade_spot_pnl':
    case 'pool_pnl':
    case 'staking_pnl':
      return point[kind];
    default:
      return 0;
  }
}

export function getNetFlowByKind(point: PnlPoint | null | undefined, kind: string): number {
  if (!point) return 0;
  switch (kind) {
    case 'total_pnl':
      return point.inflow + point.spot_inflow - point.pool_outflow - point.staking_outflow;
    case 'trade_pnl':
      return point.inflow - point.pool_outflow;
    case 'trade_spot_pnl':
      return point.spot_inflow - point.staking_outflow;
    case 'pool_pnl':
      return point.pool_inflow;
    case 'staking_pnl':
      return point.staking_inflow;
    default:
      return 0;
  }
}

export function toPnlDeltas(points: readonly PnlPoint[], kind: PnlKind): [number, number][] {
  return points.slice(0, -1).map((p, i) => [points[i + 1].timestamp, getPnlByKind(points[i + 1], kind) - getPnlByKind(p, kind)]);
}

/** @public */
export const toSpotPerpsPnlSeries = (points: readonly PnlPoint[]) =>
  points.map((p) => ({ timestamp: p.timestamp, spot: p.trade_spot_pnl, perps: p.trade_pnl }));

export function padAllTimePnlSeries<R extends { pnl: PnlPoint[] }>(response: R, timeline: string): R {
  if (timeline !== 'all-time' || response.pnl.length === 0) return response;
  const first = response.pnl[0];
  const zero: PnlPoint = { ...first };
  for (const k of Object.keys(zero) as (keyof PnlPoint)[]) zero[k] = 0;
  return { ...response, pnl: [{ ...zero, timestamp: first.timestamp - 86400 }, ...response.pnl] };
}
