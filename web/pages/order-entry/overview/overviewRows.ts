// Rows of the account overview: currency rounds down, a missing figure shows "-".
import { AccountTradingMode } from '../../../trading/orderModel/accountEnums';
import { formatCurrency, formatLeverage } from '../../../core/format/numberFormat';
import { floorToDecimals, floorToFixed } from '../../../trading/orderModel/scaledInteger';

export interface OverviewFigures {
  perpsEquity: number | null;
  spotEquity: number | null;
  unrealizedPnl: number | null;
  crossLeverage: number | null;
  crossMarginUsage: number | null;
  maintenanceMargin: number | null;
  crossMarginRatio: number | null;
  crossAccountValue: number | null;
}

export interface OverviewRow {
  title: string;
  explanation: string;
  value: string;
  color?: 'green' | 'red';
  testId?: string;
}

const DASH = '-';
const known = (v: number | null | undefined): v is number => v !== null && v !== undefined && Number.isFinite(v);
const currency = (v: number | null) => (known(v) ? formatCurrency(v) : DASH);
const percent = (v: number | null, fixed: boolean) =>
  // Floored exactly: 1.13 * 100 is 112.99... in binary.
  known(v) ? `${fixed ? floorToFixed(v, 2) : String(floorToDecimals(v, 2))}%` : DASH;
// One decimal would write a small open position's leverage as "0x", which reads as no position.
const leverage = (v: number | null) => (!known(v) ? DASH : v > 0 && v < 0.1 ? '<0.1x' : formatLeverage(v));
const row = (name: string, value: string, extra: Partial<OverviewRow> = {}): OverviewRow => ({
  title: `${name}_title`,
  explanation: `${name}_description`,
  value,
  ...extra,
});

export function overviewSections(f: OverviewFigures, mode: AccountTradingMode | null, hidePnl: boolean) {
  const accounts = [
    row('perps_equity', currency(f.perpsEquity), { testId: 'account-overview-perps-equity' }),
    row('spot_equity', currency(f.spotEquity)),
  ];
  const perps: OverviewRow[] = [];
  if (mode === AccountTradingMode.UNIFIED) perps.push(row('portfolio_margin', currency(f.crossAccountValue)));
  if (!hidePnl) {
    const pnl = f.unrealizedPnl;
    perps.push(row('unrealized_pnl', currency(pnl), { color: known(pnl) && pnl !== 0 ? (pnl > 0 ? 'green' : 'red') : undefined }));
  }
  perps.push(
    row('cross_leverage', leverage(f.crossLeverage)),
    row('cross_margin_usage', percent(f.crossMarginUsage, true)),
    row('maintenance_margin_requirement', currency(f.maintenanceMargin)),
    row('cross_margin_ratio', percent(f.crossMarginRatio, false)),
  );
  return [
    { title: 'accounts', rows: accounts },
    { title: 'perps_overview', rows: perps },
  ];
}
