import { describe, expect, test } from 'vitest';
import type { AssetBalanceRow } from '../../../core/selectors/accountTables';
import { BUILT_IN_ASSETS, BUILT_IN_SPOT_MARKETS } from '../../../trading/referenceData/builtIn';
import { assetShareCard } from './assetShareCard';

const row = (over: Partial<AssetBalanceRow> = {}): AssetBalanceRow => ({
  asset: BUILT_IN_ASSETS[1],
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
  market: BUILT_IN_SPOT_MARKETS[2048],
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
