// Switches the current market's margin mode; the leverage travels unchanged in the same transaction.
import { useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { analytics, ANALYTICS_EVENTS } from '../../../../app/analytics';
import { toast } from '../../../../app/ui/toast';
import { toastApiError } from '../../../../app/ui/toastApiError';
import { MarginMode } from '../../../../trading/orderModel/accountEnums';
import { queryClient } from '../../../../core/queryClient';
import { selectInitialMarginFraction } from '../../../../core/selectors/accountFigures';
import { selectMarginMode } from '../../../../core/selectors/accountSelectors';
import { useAppStore } from '../../../../core/store/appStore';
import { sendUpdateLeverage } from '../../../../tx/builders/sendAccountTxs';

const modeName = (m: MarginMode) => (m === MarginMode.ISOLATED ? 'Isolated' : 'Cross');

export async function changeMarginMode(marginMode: MarginMode, send: typeof sendUpdateLeverage = sendUpdateLeverage) {
  const s = useAppStore.getState();
  const marketId = s.currentMarketId;
  const before = selectMarginMode(s, { marketId });
  try {
    const record = await send({
      accountIndex: s.accountIndex,
      marketId,
      initialMarginFraction: selectInitialMarginFraction(s, { marketId }),
      marginMode,
    });
    analytics.track(ANALYTICS_EVENTS.MARGIN_MODE_CHANGED, {
      oldMarginMode: modeName(before),
      newMarginMode: modeName(before === MarginMode.CROSS ? MarginMode.ISOLATED : MarginMode.CROSS),
    });
    toast.success(i18next.t('margin_mode_changed_successfully'));
    useAppStore.setState({ showMarginModeModal: false });
    return record;
  } catch (error) {
    void toastApiError(error);
    throw error;
  }
}

export function useChangeMarginMode() {
  return useMutation({ mutationFn: ({ marginMode }: { marginMode: MarginMode }) => changeMarginMode(marginMode) }, queryClient);
}
