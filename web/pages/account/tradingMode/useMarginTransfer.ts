// An asset's margined amount moves by a transfer to the account itself between its routes:
// a negative amount adds margin from spot, a positive one releases it to spot.
import { useMutation } from '@tanstack/react-query';
import Decimal from 'decimal.js';
import i18next from 'i18next';
import { toast } from '../../../app/ui/toast';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useAppStore } from '../../../core/store';
import { prepareTransfer, sendTransfer } from '../../../tx';
import { RouteType } from '../../../trading/orderModel/accountEnums';
import { floorToScaledInteger } from '../../../trading/orderModel/scaledInteger';

export interface MarginTransferAsset {
  asset_id: number;
  decimals: number;
}

export function useMarginTransfer() {
  return useMutation({
    mutationFn: async ({ assetMeta, amount }: { assetMeta: MarginTransferAsset; amount: number }) => {
      const accountIndex = useAppStore.getState().accountIndex;
      const more = amount < 0;
      const prepared = await prepareTransfer({
        accountIndex,
        toAccountIndex: accountIndex,
        assetId: assetMeta.asset_id,
        fromRouteType: more ? RouteType.Spot : RouteType.Perps,
        toRouteType: more ? RouteType.Perps : RouteType.Spot,
        // Computed from the margined amount and its bounds: never lifted past them.
        assetAmount: floorToScaledInteger(new Decimal(amount).abs().toString(), assetMeta.decimals),
        usdcFee: 0,
      });
      return sendTransfer(prepared);
    },
    onSuccess: () => toast.success(i18next.t('transfer_successful')),
    onError: (error) => void toastApiError(error),
  });
}
