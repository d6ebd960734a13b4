// Every preference key with its default and its rule on load. Each key falls back on
// its own; `orderDirection` is the exception handled in loadPreferences.
import * as z from 'zod/v4-mini';
import { ORDER_KINDS, OrderDirection } from '../../trading/orderModel/accountEnums';

const TIMELINES = ['1d', '1w', '1m', '3m', '6m', 'all-time'] as const;
const GROUP_STEPS = [1, 10, 100, 1000, 10000];

const sorting = (...entries: [string, boolean][]) =>
  z.catch(z.array(z.object({ id: z.string(), desc: z.boolean() })), () => entries.map(([id, desc]) => ({ id, desc })));

const bool = (value: boolean) => z.catch(z.boolean(), value);
const oneOf = <const T extends readonly [string, ...string[]]>(values: T, fallback: T[number]) => z.catch(z.enum(values), fallback);
const slippage = z.pipe(
  z.catch(z.number(), 1),
  z.transform((v: number) => Math.min(v, 10)),
);

const SIZE_USD_DESC: [string, boolean] = ['sizeUsd', true];
const UPDATED_DESC: [string, boolean] = ['order.updated_at', true];
const FAVORITE_ASC: [string, boolean] = ['favorite', false];

const preferenceShape = {
  showRawPrices: bool(false),
  showMarkPriceCandles: bool(false),
  showBuySellMarks: bool(true),
  showOrderLines: bool(true),
  showPositionLine: bool(true),
  showLiquidationLine: bool(true),
  showMarkPriceChartLine: bool(false),
  isAmountInBase: bool(true),
  postOnly: bool(false),
  orderDirection: z.enum(OrderDirection),
  dismissedClaimAmounts: z.catch(z.record(z.string(), z.number()), {}),
  orderBookGroupBy: z.catch(
    z.record(
      z.string(),
      z.pipe(
        z.unknown(),
        z.transform((v) => (typeof v === 'number' && GROUP_STEPS.includes(v) ? v : 1)),
      ),
    ),
    {},
  ),
  marketTradesFilterBy: z.catch(z.record(z.string(), z.number()), {}),
  favoriteMarkets: z.catch(z.array(z.number()), []),
  dateFormatting: oneOf(['M/d/yyyy', 'd/M/yyyy'], 'M/d/yyyy'),
  gainOption: oneOf(['%', '$'], '%'),
  lossOption: oneOf(['%', '$'], '%'),
  mobileLoginL1Address: z.catch(z.string(), ''),
  authenticatedViaL1Changepubkey: bool(false),
  tableSortingAssetsPortfolio: sorting(SIZE_USD_DESC),
  tableSortingAssetsPools: sorting(SIZE_USD_DESC),
  tableSortingPositionsPortfolio: sorting(SIZE_USD_DESC),
  tableSortingPositionsPools: sorting(SIZE_USD_DESC),
  tableSortingActiveOrdersPortfolio: sorting(UPDATED_DESC),
  tableSortingTwapOrdersPortfolio: sorting(UPDATED_DESC),
  tableSortingActiveOrdersPools: sorting(UPDATED_DESC),
  tableSortingExplorerMarkets: sorting(['openInterest', true]),
  tableSortingMarketsPage: sorting(FAVORITE_ASC, ['openInterest', true]),
  tableSortingMarkets: sorting(FAVORITE_ASC, ['openInterest', true]),
  tableSortingSpotMarkets: sorting(FAVORITE_ASC, ['dailyQuoteVolume', true]),
  tableSortingPublicPools: sorting(['tvl', true]),
  tableSortingMarketRisk: sorting(['openInterestCap', true]),
  maxSlippage: slippage,
  maxSLTPSlippage: slippage,
  sltpIsLimitByDefault: bool(true),
  orderType: oneOf(ORDER_KINDS, 'market'),
  closePositionOrderType: oneOf(ORDER_KINDS, 'market'),
  depositCapNotificationDismissed: bool(false),
  customizableEditMode: bool(false),
  orderbookFlashAnimation: bool(false),
  backgroundFillNotification: bool(false),
  orderFilledSound: bool(false),
  orderFillSoundVariant: oneOf(['neutral', 'chime', 'dark', 'palm-muted'], 'neutral'),
  funMode: bool(false),
  shouldRememberMe: bool(true),
  closedRefundsNotifs: z.catch(z.array(z.string()), []),
  notificationPlacement: oneOf(['bottom-right', 'bottom-left'], 'bottom-right'),
  portfolioDateSelection: z.catch(z.object({ statsTimeline: oneOf(TIMELINES, '1m'), chartsTimeline: oneOf(TIMELINES, '1m') }), {
    statsTimeline: '1m',
    chartsTimeline: '1m',
  }),
  publicPoolChartDateSelection: oneOf(TIMELINES, '1w'),
  inviteToastDismissed: bool(false),
  showWithdrawalSurvey: bool(true),
  seenFeatureHighlight: z.catch(z.string(), ''),
  lastAnnouncementDismissed: z.catch(z.number(), 1771086060),
  dismissedMarketAnnouncements: z.catch(z.record(z.string(), z.boolean()), {}),
  hidePnl: bool(false),
  hideSmallBalances: bool(false),
  obSetSize: bool(false),
  pinnedInput: oneOf(['base', 'quote', 'percentage'], 'base'),
  selectedMarketType: oneOf(['ALL', 'SPOT', 'PERPS'], 'ALL'),
  selectedMarketCategory: oneOf(['ALL', 'FAVORITES', 'CRYPTO', 'SPOT', 'RWA'], 'ALL'),
  showDirectionBadge: bool(false),
  skipConfirmOrder: bool(false),
  candlestickResolution: z.catch(z.string(), '5'),
};

// An object schema drops keys that are not in the table.
export const preferencesSchema = z.object(preferenceShape);

export type Preferences = z.infer<typeof preferencesSchema>;
export type PreferenceKey = keyof Preferences;
export type Timeline = (typeof TIMELINES)[number];
