import { useEffect, useMemo } from 'react';
import { getAccountTypeKey } from '../../core/format/accountTypeKey';
import { useAppStore } from '../../core/store';
import type { Preferences } from '../../core/preferences';
import { useLayoutPreference } from '../../core/preferences/layout';
import { useCurrentAccountRecord } from '../../stream';
import type { AccountTypeName } from './facade';
import { analytics } from './instance';

const accountTypeName = (type: unknown): AccountTypeName => getAccountTypeKey(type);

/** The sixteen preference values sent with the profile, under their profile names. */
function analyticsProfile(p: Preferences, actionFormDisplayMode: string, orderBookAskBidRatio: boolean) {
  return {
    showMarks: p.showBuySellMarks,
    showOrderLines: p.showOrderLines,
    showPositionLine: p.showPositionLine,
    showLiquidationLine: p.showLiquidationLine,
    showMarkPriceLine: p.showMarkPriceChartLine,
    orderbookFlashAnimation: p.orderbookFlashAnimation,
    orderFilledSound: p.orderFilledSound,
    orderFillSoundVariant: p.orderFillSoundVariant,
    funMode: p.funMode,
    obSetSize: p.obSetSize,
    hidePnl: p.hidePnl,
    hideSmallBalances: p.hideSmallBalances,
    notificationPlacement: p.notificationPlacement,
    selectedActionMode: actionFormDisplayMode,
    slippage: p.maxSlippage,
    orderBookAskBidRatio,
  };
}

/** Identifies the account's wallet to analytics whenever the account or a profile value changes. */
export function useAnalyticsIdentify(): void {
  const account = useCurrentAccountRecord();
  const preferences = useAppStore((s) => s.preferences);
  const [actionMode] = useLayoutPreference('actionFormDisplayMode');
  const [askBidRatio] = useLayoutPreference('orderBookAskBidRatio');
  const storeAddress = useAppStore((s) => s.l1Address);
  const address = !account ? '' : typeof account.l1_address === 'string' && account.l1_address ? account.l1_address : storeAddress;
  const type = accountTypeName(account?.account_type);
  const index = account?.index ?? account?.account_index ?? -1;
  const profile = useMemo(() => analyticsProfile(preferences, actionMode, askBidRatio), [preferences, actionMode, askBidRatio]);

  useEffect(() => {
    if (address) analytics.identify(address, type, index, profile);
  }, [address, type, index, profile]);
}
