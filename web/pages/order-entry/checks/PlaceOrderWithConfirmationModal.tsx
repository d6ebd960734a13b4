import { useLaunchStrategy, useRandomizedTwap, useStrategyValidation } from '../../../strategy';
import { useOrderFormPlacement } from '../placement/usePlacement';
import { ConfirmOrderModal } from './ConfirmOrderModal';
import { PlaceOrderButton } from './PlaceOrderButton';

export function PlaceOrderWithConfirmationModal() {
  const placement = useOrderFormPlacement();
  // In randomized mode the button launches a strategy in this tab instead of an exchange-side order.
  const randomized = useRandomizedTwap();
  const strategy = useLaunchStrategy();
  const validation = useStrategyValidation();
  const placeOrder = randomized ? () => void strategy.launch() : placement.placeOrder;
  const isLoading = randomized ? strategy.isLoading : placement.isLoading;
  const env = randomized ? { randomizedTwap: true, strategyError: validation.ok ? null : validation.error } : undefined;
  return (
    <>
      <PlaceOrderButton placeOrder={placeOrder} isLoading={isLoading} env={env} />
      <ConfirmOrderModal confirm={placeOrder} />
    </>
  );
}
