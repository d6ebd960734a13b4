import { expect, it } from 'vitest';
import { summaryRowIds } from './rowSets';

it.each([
  ['spot stop kind: no rows', { kind: 'stop-loss', isSpot: true, closing: false, hidePnl: false }, []],
  [
    'perp market',
    { kind: 'market', isSpot: false, closing: false, hidePnl: false },
    ['orderSize', 'orderValue', 'liqPrice', 'positionMargin', 'estPrice', 'slippage', 'slTpSlippage', 'fees'],
  ],
  [
    'close at market without PnL',
    { kind: 'market', isSpot: false, closing: true, hidePnl: true },
    ['position', 'liqPrice', 'positionMargin', 'estPrice', 'slippage', 'fees'],
  ],
  [
    'close with a limit',
    { kind: 'limit', isSpot: false, closing: true, hidePnl: false },
    ['maxOrderValue', 'position', 'liqPrice', 'positionMargin', 'closedPnl', 'fees'],
  ],
  ['spot TWAP as perp TWAP', { kind: 'twap', isSpot: true, closing: false, hidePnl: false }, ['twap', 'fees']],
] as const)('%s', (_n, opts, want) => expect(summaryRowIds(opts)).toEqual(want));
