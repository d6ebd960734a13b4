// The placement mutations the screens use, and what the order form's button calls.
import { useMutation } from '@tanstack/react-query';
import { useCallback } from 'react';
import { analytics } from '../../../app/analytics';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { playSound } from '../../../app/sounds/playSound';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store/appStore';
import { selectOrderKind } from '../../../core/selectors/params';
import { placeOrder, placeScaleOrders, type PlacementContext, type PlacementUi } from './placeOrder';
import { readOrderRequest, readScalePlacement } from './readForm';
import { toastPlacementUi } from './toastUi';
import type { PlaceOrderRequest } from './types';

let placementUi: PlacementUi = toastPlacementUi;
/** Browser tests and benchmarks watch the outcome without the toast kit. */
export function setPlacementUi(ui: PlacementUi) {
  placementUi = ui;
}

function context(): PlacementContext {
  const s = useAppStore.getState();
  if (s.accountIndex === null || s.accountIndex === undefined) {
    // The gate keeps the button away until the account exists; say so if a caller gets here first.
    const error = new Error('no account selected');
    void toastApiError(error);
    throw error;
  }
  return {
    accountIndex: s.accountIndex,
    maxSlTpSlippage: s.preferences.maxSLTPSlippage,
    ui: placementUi,
    track: (event, properties) => analytics.track(event, properties),
  };
}

// The mutation functions are made once: a new one on every render of the form would count as
// changed options, and each such render would notify every watcher of the mutation cache.
const placeSingle = (req: PlaceOrderRequest) => placeOrder(req, context());
async function placeScale() {
  const p = readScalePlacement(useAppStore.getState());
  if (!p) throw new Error('no market');
  return placeScaleOrders(p, context());
}

export function usePlaceOrder() {
  return useMutation({ mutationFn: placeSingle }, queryClient);
}

function usePlaceScaleOrders() {
  return useMutation({ mutationFn: placeScale }, queryClient);
}

export function useOrderFormPlacement() {
  const single = usePlaceOrder();
  const scale = usePlaceScaleOrders();
  const once = useSingleFlight();
  const place = useCallback(
    () =>
      once((done) => {
        const s = useAppStore.getState();
        if (selectOrderKind(s) === 'scale') {
          scale.mutate(undefined, { onSettled: done });
          return;
        }
        const req = readOrderRequest(s);
        if (!req) return done();
        single.mutate(req, {
          onSuccess: () => {
            if (useAppStore.getState().preferences.funMode) playSound('placeOrder');
          },
          onSettled: done,
        });
      }),
    [single, scale, once],
  );
  return { placeOrder: place, isLoading: (single.isPending && !single.isError) || (scale.isPending && !scale.isError) };
}
