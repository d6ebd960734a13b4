import { useState } from 'react';
import { VipTeamAccessModal } from '../../../app/frame/SupportModal';
import { useIsVipEligible } from '../../../stream/pools/vipEligibility';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../../app/ui/Icon';
import { DropdownMenu, DropdownMenuContent, DropdownMenuGroup, DropdownMenuItem, DropdownMenuTrigger } from '../../../app/ui/DropdownMenu';
import { useAppStore } from '../../../core/store/appStore';
import { OrderKind } from '../../../trading/orderModel/enums';
import { selectIsCurrentMarketSpot } from '../../../core/selectors/marketSelectors';
import { analytics, EVENTS } from '../../../app/analytics';
import { OrderDirection } from '../../../trading/orderModel/accountEnums';
import { selectBaseAmount } from '../../../core/orderForm';
import { setOrderDirection, setPinnedInput } from '../../../core/store/orderFormActions';
import { selectCurrentMarket } from '../../../core/selectors/marketSelectors';
import { RFQTabButton } from '../rfq/RFQTabButton';
import { useRfqAvailability } from '../rfq/rfqAvailability';
import { chooseKind } from './formActions';
import { moveAlongTabs, tabStop } from '../../../app/ui/rovingFocus';

/** Label key and the short key the trigger shows for each advanced kind. */
const ADVANCED_KINDS: { kind: OrderKind; label: string; short: string; perpsOnly: boolean }[] = [
  { kind: OrderKind.StopLoss, label: 'stop_market', short: 'sl_market', perpsOnly: true },
  { kind: OrderKind.StopLossLimit, label: 'stop_limit', short: 'sl_limit', perpsOnly: true },
  { kind: OrderKind.TakeProfit, label: 'take_profit_market', short: 'tp_market', perpsOnly: true },
  { kind: OrderKind.TakeProfitLimit, label: 'take_profit_limit', short: 'tp_limit', perpsOnly: true },
  { kind: OrderKind.Twap, label: 'twap', short: 'twap', perpsOnly: false },
  { kind: OrderKind.Scale, label: 'scale', short: 'scale', perpsOnly: false },
];

/** The quote tab for a VIP account whose main account may not ask for quotes: it leads to the team. */
function VipRfqTab() {
  const { t } = useTranslation();
  const vip = useIsVipEligible();
  const [open, setOpen] = useState(false);
  if (!vip) return null;
  return (
    <>
      <RFQTabButton isSelected={false} onClick={() => setOpen(true)} />
      <VipTeamAccessModal open={open} onOpenChange={setOpen} customCopy={t('vip_request_rfq')} />
    </>
  );
}

export function OrderTypeSelector() {
  const { t } = useTranslation();
  const kind = useAppStore((s) => s.preferences.orderType);
  const spot = useAppStore(selectIsCurrentMarketSpot);
  const advanced = ADVANCED_KINDS.filter((k) => !spot || !k.perpsOnly);
  const chosen = advanced.find((k) => k.kind === kind);
  const [open, setOpen] = useState(false);
  const { canShowRFQTab, shouldShowRFQ, setIsRFQTabSelected, mainAccountKnown } = useRfqAvailability();
  const rfqMarket = useAppStore((s) => {
    const m = selectCurrentMarket(s);
    return m?.market_type === 'perp' && !!m.market_config?.rfq_enabled;
  });
  const exists = useAppStore((s) => s.accountExistence === 'Exists');
  const selectRfq = () => {
    const state = useAppStore.getState();
    if (state.preferences.pinnedInput === 'percentage') setPinnedInput('base', String(selectBaseAmount(state) ?? ''));
    const market = selectCurrentMarket(state);
    analytics.track(EVENTS.RFQ_TAB_SELECTED, { marketId: state.currentMarketId, marketName: market?.symbol });
    setIsRFQTabSelected(true);
  };
  // A kind leaves the quote tab with an empty size and the long side.
  const pick = (k: OrderKind) => {
    if (shouldShowRFQ) {
      setIsRFQTabSelected(false);
      setPinnedInput('base', '');
      setOrderDirection(OrderDirection.Long);
    }
    chooseKind(k);
  };
  // Opens the order-types guide at this kind; choosing the item closes the menu.
  const educate = (k: OrderKind) => () => useAppStore.setState({ orderTypesEducationType: k });
  return (
    <div className="qo-kind-tabs" role="tablist" aria-label={`${t('order')} ${t('type')}`} onKeyDown={moveAlongTabs}>
      {canShowRFQTab && <RFQTabButton isSelected={shouldShowRFQ} onClick={selectRfq} />}
      {!canShowRFQTab && mainAccountKnown && rfqMarket && exists && <VipRfqTab />}
      {[OrderKind.Market, OrderKind.Limit].map((k) => (
        <button
          key={k}
          type="button"
          role="tab"
          aria-selected={!shouldShowRFQ && kind === k}
          tabIndex={tabStop(!shouldShowRFQ && kind === k)}
          data-testid={`order-kind-${k}`}
          onClick={() => pick(k)}
        >
          {t(k)}
        </button>
      ))}
      <DropdownMenu open={open} onOpenChange={setOpen}>
        <DropdownMenuTrigger
          text={chosen ? t(chosen.short) : t('advanced')}
          role="tab"
          aria-selected={!shouldShowRFQ && !!chosen}
          tabIndex={tabStop(!shouldShowRFQ && !!chosen)}
          data-testid="order-kind-advanced"
          data-active={(!shouldShowRFQ && !!chosen) || undefined}
        />
        <DropdownMenuContent align="end">
          {/* Each kind and its guide are two items of one row, so the arrows reach both. */}
          {advanced.map((k) => (
            <DropdownMenuGroup key={k.kind} className="qo-kind-row">
              <DropdownMenuItem
                text={t(k.label)}
                selected={k.kind === kind}
                data-testid={`order-kind-${k.kind}`}
                onSelect={() => pick(k.kind)}
              />
              <DropdownMenuItem
                text={<Icon icon="info" className="q-size-12" />}
                className="qo-kind-info"
                aria-label={`${t('order_types')}: ${t(k.label)}`}
                data-testid={`order-kind-guide-${k.kind}`}
                onSelect={educate(k.kind)}
              />
            </DropdownMenuGroup>
          ))}
        </DropdownMenuContent>
      </DropdownMenu>
    </div>
  );
}
