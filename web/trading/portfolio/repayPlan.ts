// Repaying a USDC debt by selling margined assets at 99 % of their mid price, lowest asset id first.
import Decimal from 'decimal.js';

export interface MarginedAsset {
  assetId: number;
  marginBalance: number;
  marketId: number;
  midPrice: number;
  sizeDecimals: number;
  priceDecimals: number;
}

interface RepaySale {
  assetId: number;
  marketId: number;
  baseAmount: number;
  price: number;
}

export interface RepayPlan {
  sales: RepaySale[];
  /** The debt the sales leave unpaid; above 0 when the margined assets cannot cover it. */
  uncovered: number;
}

/**
 * Each sale sells the base needed for what is left of the debt, never more than the margined
 * balance: amounts are cut down to the market's size unit, a small need still sells the one unit
 * the exchange takes at least, and a balance below one unit is left alone (one unit would sell
 * more than is margined).
 */
export function planDebtRepayment(debt: number, assets: readonly MarginedAsset[]): RepayPlan {
  let remaining = new Decimal(debt);
  const sales: RepaySale[] = [];
  for (const a of [...assets].sort((x, y) => x.assetId - y.assetId)) {
    if (remaining.lte(0)) break;
    if (!(a.marginBalance > 0) || !(a.midPrice > 0)) continue;
    const price = new Decimal(a.midPrice).mul(0.99);
    const needed = remaining.div(price);
    const balance = new Decimal(a.marginBalance);
    const amount = Decimal.min(needed, balance);
    const unit = new Decimal(10).pow(a.sizeDecimals);
    const held = balance.mul(unit).floor();
    if (held.lt(1)) continue;
    const units = Decimal.min(held, Decimal.max(1, amount.mul(unit).floor()));
    sales.push({
      assetId: a.assetId,
      marketId: a.marketId,
      baseAmount: units.toNumber(),
      price: price.mul(new Decimal(10).pow(a.priceDecimals)).floor().toNumber(),
    });
    if (needed.gt(balance)) remaining = remaining.minus(balance.mul(price));
    else remaining = new Decimal(0);
  }
  return { sales, uncovered: remaining.toNumber() };
}
