import { useAppStore } from '../../../core/store/appStore';
import { selectOrderKind } from '../../../core/selectors/params';
import { useAccountExists } from '../../../app/session/useAccountExistence';
import { useResponsive } from '../../../app/ui/responsive';
import { isLimitKind, isStopKind } from '../../../trading/orderModel/formMapping';
import { ActionButtonBlocker } from '../../../app/session/gate/ActionButtonBlocker';
import { FormBanners } from '../checks/FormBanners';
import { PlaceOrderWithConfirmationModal } from '../checks/PlaceOrderWithConfirmationModal';
import { AccountOverviewStats } from '../overview/AccountOverviewStats';
import { PriceImpact } from '../summary/PriceImpact';
import { AdvancedLimitDropdown } from './AdvancedLimitDropdown';
import { BuyingStats } from './BuyingStats';
import { OrderSizeInput } from './OrderSizeInput';
import { PlaceOrderSlider } from './PlaceOrderSlider';
import { PriceInput } from './PriceInput';
import { ReduceOnlySLTP, RunningTime, ScaleOrderSection, TriggerPriceInput } from '../inputs';
import { RandomizeSwitch, SliceFrequencyInput, StrategyNotices, useRandomizedTwap } from '../../../strategy';

export function PlaceOrder() {
  const kind = useAppStore((s) => selectOrderKind(s));
  const exists = useAccountExists();
  const { isMobile } = useResponsive();
  const limit = isLimitKind(kind);
  const randomized = useRandomizedTwap();
  return (
    <div className="qo-place-order" data-testid="place-order-form">
      <BuyingStats />
      {isStopKind(kind) && <TriggerPriceInput />}
      {limit && <PriceInput />}
      <OrderSizeInput />
      <PlaceOrderSlider />
      {kind === 'twap' && <RunningTime randomized={randomized} />}
      {kind === 'scale' && <ScaleOrderSection />}
      <ReduceOnlySLTP leftSlot={<RandomizeSwitch />} />
      <SliceFrequencyInput />
      {(limit || kind === 'scale') && <AdvancedLimitDropdown />}
      <ActionButtonBlocker>
        <PlaceOrderWithConfirmationModal />
      </ActionButtonBlocker>
      <StrategyNotices />
      {exists && <FormBanners />}
      <PriceImpact />
      {isMobile && (
        <>
          <hr className="qo-divider" />
          <AccountOverviewStats />
        </>
      )}
    </div>
  );
}
