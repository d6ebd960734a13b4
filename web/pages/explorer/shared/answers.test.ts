import { describe, expect, it } from 'vitest';
import type { ExplorerBlock } from '../../../api/explorer';
import { accountAssets, accountPositions, blockAnswer } from './answers';

describe('explorer answers as the pages read them', () => {
  it('reads a block’s market decimals as numbers and keeps the funding rate as sent', () => {
    const block: ExplorerBlock = {
      block_number: 7,
      logs: [],
      markets: [
        { market_index: 0, market_price: '3012.50', index_price: 3011.9, open_interest: '120.5', last_funding_rate: '0.0100' },
        { market_index: 1, market_price: '', open_interest: 'x' },
      ],
    };
    expect(blockAnswer(block)?.markets).toEqual([
      { market_index: 0, market_price: 3012.5, index_price: 3011.9, open_interest: 120.5, last_funding_rate: '0.0100' },
      { market_index: 1, market_price: undefined, index_price: undefined, open_interest: NaN },
    ]);
    expect(blockAnswer(null)).toBeNull();
  });

  it('reads balances and positions as numbers, each entry under its key', () => {
    expect(accountAssets({ assets: { 3: { asset_id: 3, balance: '5.25', locked_balance: '1', symbol: 'USDC' } } })).toEqual({
      assets: { 3: { asset_id: 3, balance: 5.25, locked_balance: 1, symbol: 'USDC' } },
    });
    expect(
      accountPositions({ positions: { 0: { market_index: 0, side: 'short', size: '-2.5', entry_price: '3000', pnl: '-12.75' } } }),
    ).toEqual({
      positions: { 0: { market_index: 0, side: 'short', size: -2.5, entry_price: 3000, pnl: -12.75 } },
    });
    expect([accountAssets(null), accountPositions(null)]).toEqual([null, null]);
  });
});
