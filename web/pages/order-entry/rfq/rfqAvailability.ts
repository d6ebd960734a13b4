// Whether the order panel may show its request-for-quote tab, and when the tab is deselected.
import { useEffect } from 'react';
import { AccountType } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store';
import { useL1Accounts } from '../../../stream/queries/accountQueries';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { useLayoutPreference } from '../../../core/preferences/layout/layoutStore';

export interface RfqInputs {
  accountExists: boolean;
  mainAccount: { can_rfq?: unknown; can_rfq_market_ids?: unknown } | undefined;
  marketId: number;
  rfqEnabled: boolean;
}

export function canShowRfqTab({ accountExists, mainAccount, marketId, rfqEnabled }: RfqInputs): boolean {
  if (!accountExists || !mainAccount?.can_rfq || !rfqEnabled) return false;
  const ids = Array.isArray(mainAccount.can_rfq_market_ids) ? mainAccount.can_rfq_market_ids.map(String) : [];
  return ids.length === 0 || ids.includes(String(marketId));
}

export function useRfqAvailability() {
  const accountExists = useAppStore((s) => s.accountExistence === 'Exists');
  const marketId = useAppStore((s) => s.currentMarketId);
  const rfqEnabled = useAppStore((s) => {
    const m = selectCurrentMarket(s);
    return m?.market_type === 'perp' && !!m.market_config?.rfq_enabled;
  });
  const { data } = useL1Accounts();
  const mainAccount = data?.find((a) => a.account_type === AccountType.Main) as RfqInputs['mainAccount'];
  const [isRFQTabSelected, setIsRFQTabSelected] = useLayoutPreference('isRFQTabSelected');
  const canShowRFQTab = canShowRfqTab({ accountExists, mainAccount, marketId, rfqEnabled });
  return {
    canShowRFQTab,
    isRFQTabSelected,
    setIsRFQTabSelected,
    shouldShowRFQ: canShowRFQTab && isRFQTabSelected,
    mainAccountKnown: !!mainAccount,
  };
}

export function useRfqTabGuard(): void {
  const { canShowRFQTab, isRFQTabSelected, setIsRFQTabSelected, mainAccountKnown } = useRfqAvailability();
  const formType = useAppStore((s) => s.displayedForm.type);
  const l1Address = useAppStore((s) => s.l1Address);
  const existence = useAppStore((s) => s.accountExistence);
  useEffect(() => {
    if (!isRFQTabSelected) return;
    const clear =
      formType !== 'placeOrder' ||
      !l1Address ||
      (mainAccountKnown && !canShowRFQTab) ||
      (existence !== 'Exists' && existence !== 'Deciding');
    if (clear) setIsRFQTabSelected(false);
  }, [isRFQTabSelected, formType, l1Address, mainAccountKnown, canShowRFQTab, existence, setIsRFQTabSelected]);
}
