export {
  parseLayoutPreferences, ActionFormDisplayMode, OrderBookTradesLayout, TABLE_IDS, type TableId, perpsInfoItems,
  spotInfoItems, type ColumnVisibilityByTable, layoutPreferencesSchema, type LayoutPreferences,
  type LayoutPreferenceKey, defaultLayoutPreferences,
} from './layoutSchema';
export {
  useLayoutPreference, LAYOUT_STORAGE_KEY, type LayoutState, useLayoutStore, setLayoutPreference, loadLayoutPreferences,
} from './layoutStore';
export {
  type GridItem, type TradeLayouts, GRID_ITEM_IDS, type GridItemId, tradeLayouts, cloneTradeLayouts,
} from './tradeLayouts';
export {
  getTableColumnOptions, mergeColumnVisibility, getColumnVisibility, type ColumnLike, type ColumnOption,
} from './columnVisibility';
