// The overview's texts for the pool, staking and lease figures: "-" wherever there is nothing to show.
import { formatCurrency } from '../../../core/format/numberFormat';

export const money = (v: number | null | undefined) => (v === null || v === undefined || !Number.isFinite(v) ? '-' : formatCurrency(v));

/** Staked plus still-unlocking equity; dust below a cent reads as nothing. */
export function stakingEquityText(staking: number | null | undefined, pendingUnstaked: number | null | undefined): string {
  if (staking === null || staking === undefined) return '-';
  const total = staking + (pendingUnstaked ?? 0);
  return Number.isFinite(total) && total >= 0.01 ? formatCurrency(total) : '-';
}

export function leasedText(amount: number | null | undefined, asset: { decimals: number; symbol: string } | undefined): string {
  if (!asset || amount === null || amount === undefined || !(amount > 0)) return '-';
  return `${amount.toLocaleString('en-US', { minimumFractionDigits: asset.decimals, maximumFractionDigits: asset.decimals })} ${asset.symbol}`;
}
