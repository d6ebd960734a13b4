// The trading-mode switch (kind 41) and an asset's margin mode (kind 42) of the current account.
import { useMutation } from '@tanstack/react-query';
import i18next from 'i18next';
import { AccountTradingMode } from '../../trading/orderModel/accountEnums';
import { useAppStore } from '../../core/store';
import { analytics, EVENTS } from '../analytics';
import { toast } from '../ui/toast';
import { toastApiError } from '../ui/toastApiError';
import { sendUpdateAccountAssetConfig, sendUpdateAccountConfig } from '../../tx';

const modeName = (mode: AccountTradingMode) => (mode === AccountTradingMode.UNIFIED ? 'Unified' : 'Classic');

export function useChangeAccountTradingMode(initialSwitch = false) {
  return useMutation({
    mutationFn: ({ accountTradingMode }: { accountTradingMode: AccountTradingMode }) =>
      sendUpdateAccountConfig({ accountIndex: useAppStore.getState().accountIndex, accountTradingMode }),
    onSuccess: (_record, { accountTradingMode }) => {
      useAppStore.setState({ accountTradingMode });
      const other = accountTradingMode === AccountTradingMode.UNIFIED ? AccountTradingMode.CLASSIC : AccountTradingMode.UNIFIED;
      analytics.track(EVENTS.ACCOUNT_CONFIG_CHANGED, {
        oldTradingAccountType: modeName(other),
        newTradingAccountType: modeName(accountTradingMode),
        isInitialSwitch: initialSwitch,
      });
      if (!initialSwitch) toast.success(i18next.t('account_trading_mode_changed_successfully'));
      if (accountTradingMode === AccountTradingMode.CLASSIC) useAppStore.setState({ showAccountTradingModeModal: false });
    },
    onError: (error) => {
      if (!initialSwitch) void toastApiError(error);
    },
  });
}

let runs = 0;

/** Under one toast: loading, then success or the refusal's mapped message. */
export function useChangeAssetMarginMode() {
  return useMutation({
    mutationFn: async ({ assetIndex, assetMarginMode }: { assetIndex: number; assetMarginMode: 0 | 1 }) => {
      const id = `asset-margin-mode-${++runs}`;
      toast.loading(i18next.t('modifying_asset_margin_mode'), { id });
      try {
        const record = await sendUpdateAccountAssetConfig({
          accountIndex: useAppStore.getState().accountIndex,
          assetIndex,
          assetMarginMode,
        });
        toast.success(i18next.t('successfully_modified_asset_margin_mode'), { id });
        return record;
      } catch (error) {
        toast.dismiss(id);
        void toastApiError(error);
        throw error;
      }
    },
  });
}
