// Validation of the stored layout preferences: each key falls back to its own default.
import * as z from 'zod/v4-mini';
import { cloneTradeLayouts } from './tradeLayouts';

/** @public */
export const ActionFormDisplayMode = { sidePanel: 'side_panel', modal: 'modal' } as const;
/** @public */
export type ActionFormDisplayMode = (typeof ActionFormDisplayMode)[keyof typeof ActionFormDisplayMode];

export const OrderBookTradesLayout = { tab: 'tab', stacked: 'stacked', large: 'large' } as const;
export type OrderBookTradesLayout = (typeof OrderBookTradesLayout)[keyof typeof OrderBookTradesLayout];

export const TABLE_IDS = [
  'positions',
  'assets',
  'open_orders',
  'twap',
  'strategies',
  'order_history',
  'trade_history',
  'funding_history',
  'liquidations',
  'public_pools',
  'deposits',
  'withdrawals',
  'transfers',
  'leases',
  'pending_unstakes',
  'my_activity',
] as const;

export const perpsInfoItems = ['markPrice', 'indexPrice', 'change', 'volumeToken1', 'openInterest', 'nextFunding'];
export const spotInfoItems = ['price', 'change', 'volumeToken1'];

// Minimum and maximum widths are kept too, so the presets' minimum widths survive a save and reload.
const gridItem = z.object({
  i: z.string(),
  x: z.number(),
  y: z.number(),
  w: z.number(),
  h: z.number(),
  minW: z.optional(z.number()),
  maxW: z.optional(z.number()),
  minH: z.optional(z.number()),
  maxH: z.optional(z.number()),
});

const columnEntry = z.object({ label: z.string(), visible: z.boolean() });
const tableColumns = z.record(z.string(), columnEntry);
export type ColumnVisibilityByTable = Record<string, Record<string, { label: string; visible: boolean }>>;

const emptyColumns = (): ColumnVisibilityByTable => Object.fromEntries(TABLE_IDS.map((id) => [id, {}]));

/**
 * Column choices per table: a table whose entry is malformed starts empty, a table id that is
 * new starts empty, and every other table keeps what the user chose.
 */
const visibleTableColumns = z.pipe(
  z.unknown(),
  z.transform((value): ColumnVisibilityByTable => {
    const out = emptyColumns();
    if (typeof value !== 'object' || value === null || Array.isArray(value)) return out;
    for (const id of TABLE_IDS) {
      const parsed = tableColumns.safeParse((value as Record<string, unknown>)[id]);
      if (parsed.success) out[id] = parsed.data;
    }
    return out;
  }),
);

const bool = (d: boolean) => z.catch(z.boolean(), d);

const layoutPreferencesSchema = z.object({
  showQuickMarketOrder: bool(true),
  showQuickLimitOrder: bool(true),
  desktopTradeViewLayoutsV2: z.catch(z.record(z.string(), z.array(gridItem)), () => cloneTradeLayouts()),
  actionFormDisplayMode: z.catch(z.enum(['side_panel', 'modal']), 'modal'),
  orderBookTradesLayout: z.catch(z.enum(['tab', 'stacked', 'large']), 'tab'),
  isRFQTabSelected: bool(false),
  sortedPerpsInfoItems: z.catch(z.array(z.string()), () => [...perpsInfoItems]),
  sortedSpotInfoItems: z.catch(z.array(z.string()), () => [...spotInfoItems]),
  chartProvider: z.catch(z.enum(['tradingview', 'klinecharts']), 'tradingview'),
  aggregateByOrder: bool(false),
  visibleTableColumns,
  closedWelcomeModal: bool(false),
  closedAccountTierSwitch: bool(false),
  closedDepositBanner: bool(false),
  acceptedToS: bool(false),
  acceptedUnifiedCollateralAnnouncement: bool(false),
  lastClosedAnnouncement: z.catch(z.string(), ''),
  dismissedGlobalAnnouncements: z.catch(z.record(z.string(), z.boolean()), {}),
  displayedTimeframes: z.catch(z.array(z.unknown()), () => ['5', '15', '60', '240']),
  chartLayout: z.catch(z.string(), 's'),
  chartType: z.catch(z.number(), 1),
  depositMethod: z.catch(z.string(), 'funkit'),
  lockInput: bool(false),
  orderBookAskBidRatio: bool(false),
  showFooter: bool(true),
});

export type LayoutPreferences = z.infer<typeof layoutPreferencesSchema>;
export type LayoutPreferenceKey = keyof LayoutPreferences;

/** Missing keys are undefined, which every key's catch turns into its default. */
export function parseLayoutPreferences(text: string | null): LayoutPreferences {
  let raw: unknown = {};
  try {
    raw = JSON.parse(text ?? '{}');
  } catch {
    raw = {};
  }
  if (typeof raw !== 'object' || raw === null || Array.isArray(raw)) raw = {};
  return layoutPreferencesSchema.parse(raw);
}
