import { describe, expect, it } from 'vitest';
import { AccountTradingMode } from '../../../trading/orderModel/accountEnums';
import { overviewSections, type OverviewFigures } from './overviewRows';

const figures: OverviewFigures = {
  perpsEquity: 1.239,
  spotEquity: null,
  unrealizedPnl: -3.5,
  crossLeverage: 2.345,
  crossMarginUsage: 12.345,
  maintenanceMargin: 10,
  crossMarginRatio: 5.5,
  crossAccountValue: 99.999,
};
const titles = (mode: AccountTradingMode | null, hidePnl = false) => overviewSections(figures, mode, hidePnl)[1].rows.map((r) => r.title);

describe('account overview', () => {
  it('portfolio margin only in unified mode, and first there; hidePnl drops the PnL row', () => {
    expect(titles(AccountTradingMode.CLASSIC)).not.toContain('portfolio_margin_title');
    expect(titles(AccountTradingMode.UNIFIED)[0]).toBe('portfolio_margin_title');
    expect(titles(AccountTradingMode.CLASSIC, true)).not.toContain('unrealized_pnl_title');
  });

  it('currency rounds down, a missing figure shows "-", losses are red', () => {
    const [accounts, perps] = overviewSections(figures, AccountTradingMode.UNIFIED, false);
    expect(accounts.rows.map((r) => r.value)).toEqual(['$1.23', '-']);
    expect(accounts.rows[0].testId).toBe('account-overview-perps-equity');
    expect(perps.rows.map((r) => r.value)).toEqual(['$99.99', '-$3.50', '2.3x', '12.34%', '$10.00', '5.5%']);
    expect(perps.rows[1].color).toBe('red');
  });

  it('percentages floor exactly: 1.13 stays 1.13', () => {
    const [, perps] = overviewSections({ ...figures, crossMarginUsage: 1.13, crossMarginRatio: 8.2 }, AccountTradingMode.UNIFIED, false);
    expect(perps.rows.map((r) => r.value)).toEqual(expect.arrayContaining(['1.13%', '8.2%']));
  });

  it.each([
    [0.0003, '<0.1x'],
    [0, '0x'],
    [0.1, '0.1x'],
    [null, '-'],
  ])('cross leverage %s reads %s: a small open position is not "0x"', (crossLeverage, shown) => {
    const [, perps] = overviewSections({ ...figures, crossLeverage }, AccountTradingMode.CLASSIC, false);
    expect(perps.rows.find((r) => r.title === 'cross_leverage_title')?.value).toBe(shown);
  });
});
