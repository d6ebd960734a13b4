// Rows and choices built from the account: assets table, close-all, deposit tokens, mode switches.
import type { AssetBalance, Position } from '../../trading/accountMath';
import { unrealizedPnl } from '../../trading/accountMath/basics';
import {
  selectAssetMetas,
  selectCurrentMarket,
  selectOrderBookMeta,
  selectPerpsOrderBookMetas,
  selectSpotOrderBookMetasByBaseAssetId,
} from './marketSelectors';
import { selectAssetIndexPrices } from './statsSelectors';
import { selectRwaCoins, selectTokenLogos, selectTokens } from './tokenSelectors';
import { AccountTradingMode, MarginMode } from '../../trading/orderModel/accountEnums';
import type { AppState } from '../store/appStore';
import type { ExchangeRecord, IdMap } from '../store/types';
import type { AssetDetail, Market, SpotMarket } from '../../trading/referenceData/types';
import { selectAssetBalancesLoading, selectMarginMode, selectPositions, selectRawAssetBalances } from './accountSelectors';
import {
  selectClassicAvailablePerpsUSDCToTransfer,
  selectCrossInitialMarginReq,
  selectCrossTotalAccountValue,
  selectPerpsEquity,
  selectPositionsMarkPrices,
  selectPositionsMidPrices,
  selectAvailableBalancesToTransfer,
} from './accountFigures';
import { createAppSelector, createAppSelectorDeep, selectorName } from './createAppSelector';
import { selectSideParam } from './params';

const USDC = 3;
const num = (v: unknown) => Number(v ?? 0) || 0;

const isIsolatedOnly = (market: Market | undefined) =>
  market !== undefined && market.market_type !== 'spot' && market.market_config?.market_margin_mode === MarginMode.ISOLATED;

const selectIsMarketIsolatedOnly = createAppSelector(
  [selectOrderBookMeta],
  selectorName('selectIsMarketIsolatedOnly', (m: Market | undefined) => isIsolatedOnly(m)),
);
export const selectIsCurrentMarketIsolatedOnly = createAppSelector(
  [selectCurrentMarket],
  selectorName('selectIsCurrentMarketIsolatedOnly', (m: Market | undefined) => isIsolatedOnly(m)),
);
export const selectIsMarginModeChangeRequired = createAppSelector(
  [selectIsMarketIsolatedOnly, selectMarginMode],
  selectorName('selectIsMarginModeChangeRequired', (isolatedOnly: boolean, mode: MarginMode) => isolatedOnly && mode === MarginMode.CROSS),
);

export const selectCanModifyAccountTradingMode = createAppSelector(
  [(s: AppState) => s.accountTradingMode, selectRawAssetBalances, selectCrossTotalAccountValue, selectCrossInitialMarginReq],
  selectorName(
    'selectCanModifyAccountTradingMode',
    (mode: AccountTradingMode | null, balances: IdMap<AssetBalance> | undefined, value: number | null, requirement: number | null) => {
      if (mode === null || !balances || value === null || requirement === null) return false;
      if (mode === AccountTradingMode.CLASSIC) return true;
      const blocked = Object.values(balances).some((b) =>
        Number(b.asset_id) === USDC ? num(b.locked_balance) !== 0 : b.margin_mode === 'enabled',
      );
      return !blocked && value >= requirement;
    },
  ),
);

type Token = { symbol: string; is_allowed_mainnet?: boolean };
const selectActiveTokens = createAppSelector(
  [selectTokens],
  selectorName('selectActiveTokens', (tokens: readonly Token[]) => tokens.filter((t) => t.is_allowed_mainnet)),
);
/** @public */
export const selectActiveTokenSymbols = createAppSelector(
  [selectActiveTokens],
  selectorName('selectActiveTokenSymbols', (tokens: readonly Token[]) => new Set(tokens.map((t) => t.symbol))),
);

export interface AssetBalanceRow {
  asset: AssetDetail;
  balance: number;
  marginBalance: number;
  accountAssetMarginMode: string;
  totalBalance: number;
  availableBalance: number;
  indexPrice: number | null;
  sizeUsd: number | null;
  pnl?: number;
  gainLossRatio?: number;
  avgEntryPrice?: number;
  market?: SpotMarket;
}

export const selectAssetBalancesList = createAppSelector(
  [
    selectAssetMetas,
    selectAssetIndexPrices,
    (s: AppState) => s.accounts[String(s.accountIndex)]?.spotAvgEntryPrices,
    selectRawAssetBalances,
    selectAssetBalancesLoading,
    selectPerpsEquity,
    selectAvailableBalancesToTransfer,
    selectClassicAvailablePerpsUSDCToTransfer,
    (s: AppState) => s.accountTradingMode,
    selectSpotOrderBookMetasByBaseAssetId,
    (s: AppState) => s.preferences.hideSmallBalances,
  ],
  selectorName(
    'selectAssetBalancesList',
    (
      metas: Record<string, AssetDetail>,
      indexPrices: Record<number, number>,
      entries: IdMap<{ avg_entry_price: number }> | undefined,
      balances: IdMap<AssetBalance> | undefined,
      loading: boolean,
      perpsEquity: number | null,
      transferable: Record<number, number | null> | null,
      classicUsdc: number | null,
      mode: AccountTradingMode | null,
      spotByBase: Record<string, SpotMarket>,
      hideSmall: boolean,
    ): AssetBalanceRow[] => {
      if (perpsEquity === null || !transferable || loading || !balances) return [];
      const rows: AssetBalanceRow[] = [];
      for (const meta of Object.values(metas)) {
        const id = Number(meta.asset_id);
        const record = balances[String(id)];
        const listed =
          id === USDC || (!!record && (record.margin_mode === 'enabled' || num(record.balance) !== 0 || num(record.margin_balance) !== 0));
        if (!listed) continue;
        const balance = num(record?.balance);
        const marginBalance = num(record?.margin_balance);
        const accountAssetMarginMode =
          (record?.margin_mode as string | undefined) ?? (mode === AccountTradingMode.CLASSIC ? 'disabled' : 'enabled');
        const totalBalance = balance + (id === USDC ? perpsEquity : marginBalance);
        const availableBalance = num(transferable[id]) + (id === USDC && accountAssetMarginMode === 'disabled' ? num(classicUsdc) : 0);
        const indexPrice = typeof indexPrices[id] === 'number' ? indexPrices[id] : null;
        const row: AssetBalanceRow = {
          asset: meta,
          balance,
          marginBalance,
          accountAssetMarginMode,
          totalBalance,
          availableBalance,
          indexPrice,
          sizeUsd: indexPrice === null ? null : totalBalance * indexPrice,
          market: spotByBase[id],
        };
        const entry = entries?.[String(id)]?.avg_entry_price;
        if (entry) row.avgEntryPrice = entry;
        if (entry && indexPrice !== null) {
          row.pnl = (indexPrice - entry) * totalBalance;
          row.gainLossRatio = (indexPrice - entry) / entry;
        }
        rows.push(row);
      }
      return hideSmall ? rows.filter((r) => r.sizeUsd !== null && r.sizeUsd >= 0.1) : rows;
    },
  ),
);
export const selectAssetBalanceCount = createAppSelector(
  [selectAssetBalancesList],
  selectorName('selectAssetBalanceCount', (rows: AssetBalanceRow[]) => rows.length),
);

export const selectCloseAllFilteredPositions = createAppSelectorDeep(
  [
    selectPositions,
    selectPositionsMarkPrices,
    selectPositionsMidPrices,
    selectPerpsOrderBookMetas,
    selectRwaCoins,
    selectSideParam,
    (s: AppState) => s.closeAllPositionsFilter,
  ],
  selectorName(
    'selectCloseAllFilteredPositions',
    (
      positions: IdMap<Position>,
      marks: Record<string, number>,
      mids: Record<string, number>,
      markets: Record<string, { symbol: string }>,
      rwa: ReadonlySet<string>,
      side: 'all' | 'asks' | 'bids',
      filter: 'all' | 'profitable' | 'lossMaking',
    ) =>
      Object.values(positions).filter((p) => {
        if (side === 'asks' && p.sign !== -1) return false;
        if (side === 'bids' && p.sign !== 1) return false;
        if (filter === 'all') return true;
        const id = String(p.market_id);
        const price = rwa.has(markets[id]?.symbol) ? mids[id] : marks[id];
        if (price === undefined) return false;
        const pnl = unrealizedPnl(p, price);
        return filter === 'profitable' ? pnl > 0 : pnl < 0;
      }),
  ),
);

export const selectSupportedTokens = createAppSelector(
  [selectAssetMetas, selectTokenLogos],
  selectorName('selectSupportedTokens', (metas: Record<string, AssetDetail>, logos: Record<string, string>) =>
    Object.values(metas).map((asset) => {
      const symbol = asset.symbol;
      return {
        name: symbol,
        icon: logos[symbol] ?? symbol.toLowerCase(),
        isSpot: symbol !== 'USDC',
        isNative: symbol === 'ETH',
        minDepositLimit: Number(asset.min_transfer_amount),
        asset,
      };
    }),
  ),
);
