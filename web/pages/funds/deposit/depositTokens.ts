// The token list of the deposit dialog.
import { ROUTE_PERPS, ROUTE_SPOT } from '../../../app/funds/contracts/depositPlan';
import type { DepositToken } from './depositFlowStore';

/** Non-spot first, then the native coin, then by name; in classic mode USDC once per route. */
export function depositTokenList(supported: readonly DepositToken[], unified: boolean): DepositToken[] {
  const sorted = [...supported].sort(
    (a, b) => Number(a.isSpot) - Number(b.isSpot) || Number(b.isNative) - Number(a.isNative) || a.name.localeCompare(b.name),
  );
  if (unified) return sorted;
  return sorted.flatMap((t) =>
    t.name === 'USDC'
      ? [
          { ...t, route: ROUTE_PERPS },
          { ...t, route: ROUTE_SPOT, isSpot: true },
        ]
      : [t],
  );
}

export const depositTokenKey = (t: DepositToken): string => (t.route === ROUTE_SPOT ? `${t.name}-spot` : t.name);

export function depositTokenText(t: DepositToken): string {
  if (t.route === ROUTE_PERPS) return `${t.name} (Perps)`;
  if (t.route === ROUTE_SPOT) return `${t.name} (Spot)`;
  return t.name;
}

/** "0x1234...abcd": the first six characters and the last four. */
export const shortHash = (hash: string): string => (hash.length > 10 ? `${hash.slice(0, 6)}...${hash.slice(-4)}` : hash);
