import { describe, expect, test } from 'vitest';
import type { AssetBalanceRow } from '../../../core/selectors/accountTables';
import { assetShareCard } from './assetShareCard';

const row = (over: Partial<AssetBalanceRow> = {}): AssetBalanceRow => ({
  asset: { asset_id: 1, symbol: 'ETH' },
  balance: 2,
  marginBalance: 0.5,
  accountAssetMarginMode: 'enabled',
  totalBalance: 2.5,
  availableBalance: 2,
  indexPrice: 3000,
  sizeUsd: 7500,
  pnl: 1250,
  gainLossRatio: 0.2,
  avgEntryPrice: 2500,
  market: { market_id: 2048, symbol: 'ETH/USDC' },
  ...over,
});

describe('asset share card', () => {
  test('a spot holding with every figure known becomes a long spot card of its whole balance at the index price', () => {
    expect(assetShareCard(row())).toEqual({
      marketId: 2048,
      isShort: false,
      isSpot: true,
      gainLossPercentage: '20%',
      pnl: 1250,
      entryPrice: 2500,
      markPrice: 3000,
      priceType: 'mark',
      size: 2.5,
    });
  });

  test.each([
    ['no spot market', { market: undefined }],
    ['no profit', { pnl: undefined }],
    ['no ratio', { gainLossRatio: undefined }],
    ['no average entry', { avgEntryPrice: undefined }],
    ['no index price', { indexPrice: null }],
  ])('nothing to share with %s', (_name, over) => {
    expect(assetShareCard(row(over as Partial<AssetBalanceRow>))).toBeNull();
  });
});
