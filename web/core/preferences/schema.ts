// Every preference key with its default and its rule on load. Each key falls back on
// its own; `orderDirection` is the exception handled in loadPreferences.
import { z } from 'zod';
import { ORDER_KINDS, OrderDirection } from '../../trading/orderModel/accountEnums';

const TIMELINES = ['1d', '1w', '1m', '3m', '6m', 'all-time'] as const;
const GROUP_STEPS = [1, 10, 100, 1000, 10000];

const sorting = (...entries: [string, boolean][]) =>
  z.array(z.object({ id: z.string(), desc: z.boolean() }).strip()).catch(() => entries.map(([id, desc]) => ({ id, desc })));

const bool = (value: boolean) => z.boolean().catch(value);
const oneOf = <const T extends readonly [string, ...string[]]>(values: T, fallback: T[number]) => z.enum(values).catch(fallback);
const slippage = z
  .number()
  .catch(1)
  .transform((v) => Math.min(v, 10));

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
  orderDirection: z.nativeEnum(OrderDirection),
  dismissedClaimAmounts: z.record(z.string(), z.number()).catch({}),
  orderBookGroupBy: z
    .record(
      z.string(),
      z.unknown().transform((v) => (typeof v === 'number' && GROUP_STEPS.includes(v) ? v : 1)),
    )
    .catch({}),
  marketTradesFilterBy: z.record(z.string(), z.number()).catch({}),
  favoriteMarkets: z.array(z.number()).catch([]),
  dateFormatting: oneOf(['M/d/yyyy', 'd/M/yyyy'], 'M/d/yyyy'),
  gainOption: oneOf(['%', '$'], '%'),
  lossOption: oneOf(['%', '$'], '%'),
  mobileLoginL1Address: z.string().catch(''),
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
  closedRefundsNotifs: z.array(z.string()).catch([]),
  notificationPlacement: oneOf(['bottom-right', 'bottom-left'], 'bottom-right'),
  portfolioDateSelection: z
    .object({ statsTimeline: oneOf(TIMELINES, '1m'), chartsTimeline: oneOf(TIMELINES, '1m') })
    .strip()
    .catch({ statsTimeline: '1m', chartsTimeline: '1m' }),
  publicPoolChartDateSelection: oneOf(TIMELINES, '1w'),
  inviteToastDismissed: bool(false),
  showWithdrawalSurvey: bool(true),
  seenFeatureHighlight: z.string().catch(''),
  lastAnnouncementDismissed: z.number().catch(1771086060),
  dismissedMarketAnnouncements: z.record(z.string(), z.boolean()).catch({}),
  hidePnl: bool(false),
  hideSmallBalances: bool(false),
  obSetSize: bool(false),
  pinnedInput: oneOf(['base', 'quote', 'percentage'], 'base'),
  selectedMarketType: oneOf(['ALL', 'SPOT', 'PERPS'], 'ALL'),
  selectedMarketCategory: oneOf(['ALL', 'FAVORITES', 'CRYPTO', 'SPOT', 'RWA'], 'ALL'),
  showDirectionBadge: bool(false),
  skipConfirmOrder: bool(false),
  candlestickResolution: z.string().catch('5'),
};

// `.strip()` drops keys that are not in the table.
export const preferencesSchema = z.object(preferenceShape).strip();

export type Preferences = z.infer<typeof preferencesSchema>;
export type PreferenceKey = keyof Preferences;
export type Timeline = (typeof TIMELINES)[number];
