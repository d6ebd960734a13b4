import { describe, expect, it } from 'vitest';
import { reverseFigures } from './reverseFigures';

const market = { size_decimals: 1, price_decimals: 2 };
const bids = [
  { price: 100, size: 2 },
  { price: 98, size: 5 },
];

describe('reverse figures', () => {
  it('long 1.5 sells 3.0 through the bids', () => {
    const f = reverseFigures({ position: 1.5 }, market, bids, 1);
    expect(f.orderSize).toBe('3.0');
    expect(f.estPrice).toBeCloseTo((2 * 100 + 98) / 3, 6);
    expect(f.estSlippage).toBeCloseTo(((100 - 298 / 3) / 100) * 100, 6);
    expect(f.tooMuchSlippage).toBe(false);
    expect(f.notEnoughLiquidity).toBe(false);
  });
  it('a thin book warns; an unloaded book does not', () => {
    expect(reverseFigures({ position: 5 }, market, bids, 1).notEnoughLiquidity).toBe(true);
    expect(reverseFigures({ position: 5 }, market, null, 1)).toMatchObject({ notEnoughLiquidity: false, estSlippage: 0 });
  });
});
