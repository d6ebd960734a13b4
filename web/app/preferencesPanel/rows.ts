type SectionKey = 'trading' | 'orderbook' | 'display' | 'sounds' | 'deposit' | 'layout' | 'region';

/** When a row shows: only with an existing account, only off phones, only on the trade page. */
interface RowRule {
  account?: boolean;
  desktop?: boolean;
  trade?: boolean;
}

export interface RowSpec extends RowRule {
  id: string;
  labelKey: string;
}

export interface SectionSpec {
  key: SectionKey;
  headingKey: string;
  collapsed: boolean;
  rows: RowSpec[];
}

const SECTIONS: SectionSpec[] = [
  {
    key: 'trading',
    headingKey: 'settings_trading_section',
    collapsed: false,
    rows: [
      { id: 'skipConfirmOrder', labelKey: 'skip_confirm_order', account: true },
      { id: 'lockInput', labelKey: 'lock_input', account: true },
      { id: 'sltpIsLimitByDefault', labelKey: 'default_sltp_limit', account: true },
    ],
  },
  {
    key: 'orderbook',
    headingKey: 'order_book',
    collapsed: false,
    rows: [
      { id: 'obSetSize', labelKey: 'order_book_set_size' },
      { id: 'orderbookFlashAnimation', labelKey: 'orderbook_animation' },
      { id: 'orderBookAskBidRatio', labelKey: 'order_book_ask_bid_ratio' },
    ],
  },
  {
    key: 'display',
    headingKey: 'settings_display_section',
    collapsed: false,
    rows: [
      { id: 'showDirectionBadge', labelKey: 'direction_badge', account: true },
      { id: 'hidePnl', labelKey: 'hide_pnl', account: true },
    ],
  },
  {
    key: 'sounds',
    headingKey: 'sounds',
    collapsed: false,
    rows: [
      { id: 'orderFilledSound', labelKey: 'order_filled_sound' },
      { id: 'backgroundFillNotification', labelKey: 'background_fill_notification' },
      { id: 'funMode', labelKey: 'fun_mode' },
    ],
  },
  { key: 'deposit', headingKey: 'deposit', collapsed: false, rows: [{ id: 'depositMethod', labelKey: 'use_alternative_deposit_flow' }] },
  {
    key: 'layout',
    headingKey: 'layout',
    collapsed: true,
    rows: [
      { id: 'customizableEditMode', labelKey: 'layout_edit_mode', desktop: true, trade: true },
      { id: 'resetLayout', labelKey: 'reset_layout', desktop: true, trade: true },
      { id: 'actionFormDisplayMode', labelKey: 'action_view_mode', desktop: true, account: true },
      { id: 'notificationPlacement', labelKey: 'notification_placement', desktop: true },
      { id: 'showFooter', labelKey: 'show_footer', desktop: true },
    ],
  },
  {
    key: 'region',
    headingKey: 'language_and_date_formatting',
    collapsed: true,
    rows: [
      { id: 'language', labelKey: 'language' },
      { id: 'dateFormatting', labelKey: 'date_formatting' },
    ],
  },
];

export interface ViewContext {
  accountExists: boolean;
  isPhone: boolean;
  onTradePage: boolean;
}

const shows = (rule: RowRule, c: ViewContext) =>
  (!rule.account || c.accountExists) && (!rule.desktop || !c.isPhone) && (!rule.trade || c.onTradePage);

/** The sections and rows this context shows; a section without rows is left out. */
export function visibleSections(c: ViewContext): SectionSpec[] {
  return SECTIONS.map((s) => ({ ...s, rows: s.rows.filter((r) => shows(r, c)) })).filter((s) => s.rows.length > 0);
}
