// The card records screens put into the share-card store, told apart by the field they carry.
export interface PnlCardRecord {
  performanceTitle: string;
  pnl: number;
  gainLossPercentage: number;
  volume: number;
}
interface StatItem {
  id: string;
  title: string;
  value: string;
}
export interface StatCardRecord {
  statId: string;
  stats: StatItem[];
}
export interface PoolCardRecord {
  equity: number;
  returnValue: number;
  deposit: number;
  publicPoolName: string;
}
export interface PointsCardRecord {
  totalPoints: number;
  rank: number;
  referralPoints: number;
  pointsTitle: string;
}
export interface PositionCardRecord {
  marketId: number;
  isShort: boolean;
  isSpot?: boolean;
  initialMarginFraction?: number;
  /** Already formatted as a percentage. */
  gainLossPercentage: string;
  pnl: number;
  entryPrice: number;
  markPrice: number;
  midPrice?: number;
  priceType: 'mid' | 'mark';
  size: number;
}
export type ShareCardRecord = PnlCardRecord | StatCardRecord | PoolCardRecord | PointsCardRecord | PositionCardRecord;
export type ShareCardKind = 'pnl' | 'stat' | 'pool' | 'points' | 'position';

export function shareCardKind(record: ShareCardRecord): ShareCardKind {
  if ('performanceTitle' in record) return 'pnl';
  if ('statId' in record) return 'stat';
  if ('equity' in record) return 'pool';
  if ('totalPoints' in record) return 'points';
  return 'position';
}

export const isPositionCard = (record: ShareCardRecord): record is PositionCardRecord => 'isShort' in record;

const SHARE_CARD_GOLD_THRESHOLD_PCT = 200;

/** Gold is offered for positions in profit by at least the threshold. */
export function showsGoldTier(record: ShareCardRecord): boolean {
  if (!isPositionCard(record) || !(record.pnl > 0)) return false;
  const gain = parseFloat(record.gainLossPercentage.replace(/,/g, ''));
  return Number.isFinite(gain) && gain >= SHARE_CARD_GOLD_THRESHOLD_PCT;
}
