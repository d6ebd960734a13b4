import { useAppStore } from '../../core/store';
import { resetSlTpInputs, setInputLocked } from '../../core/store/orderFormActions';
import { cloneTradeLayouts, perpsInfoItems, spotInfoItems, useLayoutStore } from '../../core/preferences/layout';
import { analytics, EVENTS } from '../analytics';
import { texts } from '../i18n';

export const reportChange = (setting: string, value: unknown) => analytics.track(EVENTS.SETTINGS_CHANGED, { setting, value });

/** The values reported when the panel opens or closes. */
export function settingsSnapshot() {
  const p = useAppStore.getState().preferences;
  const l = useLayoutStore.getState().layoutPreferences;
  return {
    skipConfirmOrder: p.skipConfirmOrder,
    lockInput: l.lockInput,
    obSetSize: p.obSetSize,
    orderbookFlashAnimation: p.orderbookFlashAnimation,
    orderBookAskBidRatio: l.orderBookAskBidRatio,
    showDirectionBadge: p.showDirectionBadge,
    hidePnl: p.hidePnl,
    orderFilledSound: p.orderFilledSound,
    orderFillSoundVariant: p.orderFillSoundVariant,
    backgroundFillNotification: p.backgroundFillNotification,
    funMode: p.funMode,
    depositMethod: l.depositMethod,
    selectedActionMode: l.actionFormDisplayMode,
    notificationPlacement: p.notificationPlacement,
    showFooter: l.showFooter,
    dateFormatting: p.dateFormatting,
    language: texts.language,
  };
}

type BoolPreference =
  | 'skipConfirmOrder'
  | 'sltpIsLimitByDefault'
  | 'obSetSize'
  | 'orderbookFlashAnimation'
  | 'showDirectionBadge'
  | 'hidePnl'
  | 'orderFilledSound'
  | 'backgroundFillNotification'
  | 'funMode';
type BoolLayoutPreference = 'lockInput' | 'orderBookAskBidRatio' | 'showFooter';

const BOOL_LAYOUT_ROWS: ReadonlySet<string> = new Set<BoolLayoutPreference>(['lockInput', 'orderBookAskBidRatio', 'showFooter']);

export function readToggle(id: string): boolean {
  if (BOOL_LAYOUT_ROWS.has(id)) return useLayoutStore.getState().layoutPreferences[id as BoolLayoutPreference];
  return useAppStore.getState().preferences[id as BoolPreference];
}

/** Flips one toggle row's setting, with the side effects some rows carry, and reports it. */
export function flipToggle(id: string): void {
  const next = !readToggle(id);
  if (BOOL_LAYOUT_ROWS.has(id)) useLayoutStore.getState().setLayoutPreference(id as BoolLayoutPreference, next);
  else useAppStore.getState().setPreference(id as BoolPreference, next);
  // The order form's lock is cleared on every change, so the slider never stays locked.
  if (id === 'lockInput') setInputLocked(false);
  // Both attached-order inputs start again with the new default.
  if (id === 'sltpIsLimitByDefault') resetSlTpInputs();
  reportChange(id, next);
}

export function flipDepositMethod(): void {
  const { layoutPreferences, setLayoutPreference } = useLayoutStore.getState();
  const next = layoutPreferences.depositMethod === 'quorlin' ? 'funkit' : 'quorlin';
  setLayoutPreference('depositMethod', next);
  reportChange('changeDepositIntegration', next);
}

export function resetLayout(): void {
  const { setLayoutPreference } = useLayoutStore.getState();
  setLayoutPreference('desktopTradeViewLayoutsV2', cloneTradeLayouts());
  setLayoutPreference('sortedPerpsInfoItems', [...perpsInfoItems]);
  setLayoutPreference('sortedSpotInfoItems', [...spotInfoItems]);
  reportChange('resetLayout', 'confirmed');
}
