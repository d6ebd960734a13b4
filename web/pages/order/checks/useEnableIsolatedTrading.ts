// Switches an isolated-only market to isolated margin so the form can trade it.
import { useMutation } from '@tanstack/react-query';
import { toastApiError } from '../../../app/ui/toastApiError';
import { MarginMode } from '../../../core/enums';
import { selectCurrentMarketInitialMarginFraction } from '../../../core/orderForm';
import { queryClient } from '../../../core/queryClient';
import { useAppStore } from '../../../core/store/appStore';
import { sendUpdateLeverage } from '../../../tx/builders/sendAccountTxs';

export function useEnableIsolatedTrading() {
  return useMutation(
    {
      mutationFn: () => {
        const s = useAppStore.getState();
        return sendUpdateLeverage({
          accountIndex: Number(s.accountIndex),
          marketId: s.currentMarketId,
          initialMarginFraction: selectCurrentMarketInitialMarginFraction(s),
          marginMode: MarginMode.ISOLATED,
        });
      },
      onError: (error) => void toastApiError(error),
    },
    queryClient,
  );
}
