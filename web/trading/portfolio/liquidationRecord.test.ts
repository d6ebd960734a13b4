import { describe, expect, test } from 'vitest';
import { liquidationDetails } from './liquidationRecord';

const risk = (market_id: number, tav: number, imr: number, mmr: number, collateral: number) => ({
  market_id,
  total_account_value: tav,
  initial_margin_req: imr,
  maintenance_margin_req: mmr,
  collateral,
});
// As the answer arrives converted, with positions as the history query shapes them (fractions in
// 1/10,000).
const record = {
  id: 1,
  market_id: 0,
  type: 'partial',
  trade: { price: 2900, size: 1, taker_fee: 0.05 },
  executed_at: 1,
  info: {
    positions: [
      { market_id: 0, sign: -1, position: 1, avg_entry_price: 2800, initial_margin_fraction: 500 },
      { market_id: 1, sign: 1, position: 10, avg_entry_price: 100, initial_margin_fraction: 1000 },
      { market_id: 2, sign: 1, position: 0, avg_entry_price: 0, initial_margin_fraction: 1000 },
    ],
    risk_info_before: {
      cross_risk_parameters: risk(0, 300, 190, 95, 400),
      isolated_risk_parameters: [risk(0, 0, 0, 0, 0), risk(1, 120, 100, 50, 150)],
    },
    risk_info_after: {
      cross_risk_parameters: risk(0, 250, 0, 0, 350),
      isolated_risk_parameters: [risk(1, 118, 100, 50, 150)],
    },
    mark_prices: { 0: 2900, 1: 97 },
    assets: [
      { asset_id: 3, balance: 10, locked_balance: 0, margin_balance: 350, margin_mode: 'disabled' },
      { asset_id: 1, balance: 2, locked_balance: 0, margin_balance: 0, margin_mode: 'disabled' },
    ],
    asset_index_prices: { 3: 1 },
  },
};
const mmf: Record<number, number> = { 0: 300, 1: 500 };

describe('liquidationDetails', () => {
  const d = liquidationDetails(record, (id) => mmf[id]);

  test('flat positions are left out; an isolated entry with a requirement marks its position isolated', () => {
    expect(d.positions.map((p) => [p.marketId, p.isolated])).toEqual([
      [0, false],
      [1, true],
    ]);
  });

  test('a cross position reads the cross figures before and after', () => {
    expect(d.position?.marketId).toBe(0);
    expect(d.riskInfoBefore).toMatchObject({ total_account_value: 300, maintenance_margin_req: 95, collateral: 400 });
    expect(d.riskInfoAfter.total_account_value).toBe(250);
  });

  test("an isolated position reads its own market's entry", () => {
    const iso = liquidationDetails({ ...record, market_id: 1 }, (id) => mmf[id]);
    expect(iso.riskInfoBefore).toMatchObject({ market_id: 1, total_account_value: 120, collateral: 150 });
    expect(iso.riskInfoAfter.total_account_value).toBe(118);
  });

  test('sub-table figures: value, profit, margin and liquidation price by margin mode', () => {
    const [short, iso] = d.positions;
    expect(short).toMatchObject({ value: 2900, unrealizedPnl: -100, margin: 145 });
    // Cross: price + (300 - 95) / (1 * (0.03 - (-1))).
    expect(short.liquidationPrice).toBeCloseTo(2900 + 205 / 1.03, 6);
    expect(iso).toMatchObject({ value: 970, unrealizedPnl: -30, margin: 150 });
    // Isolated: (150 - 30) against 10 * 97 * 0.05.
    expect(iso.liquidationPrice).toBeCloseTo(97 + (120 - 48.5) / (10 * (0.05 - 1)), 6);
  });

  test('only assets with a margin balance are listed, with their index price when known', () => {
    expect(d.assets).toEqual([{ assetId: 3, balance: 10, lockedBalance: 0, marginBalance: 350, indexPrice: 1 }]);
  });

  test('a record without info lists nothing and reads zeros', () => {
    const empty = liquidationDetails({ market_id: 0 }, () => undefined);
    expect(empty).toMatchObject({ positions: [], assets: [], riskInfoBefore: { total_account_value: 0 } });
  });
});
