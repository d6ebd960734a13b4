import { useOrderFormPlacement } from '../placement/usePlacement';
import { ConfirmOrderModal } from './ConfirmOrderModal';
import { PlaceOrderButton } from './PlaceOrderButton';

export function PlaceOrderWithConfirmationModal() {
  const { placeOrder, isLoading } = useOrderFormPlacement();
  return (
    <>
      <PlaceOrderButton placeOrder={placeOrder} isLoading={isLoading} />
      <ConfirmOrderModal confirm={placeOrder} />
    </>
  );
}
