// The action button of a row of the wallet menu's sub-accounts table.
import { useIsMutating } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { analytics, EVENTS } from '../analytics';
import { useVerifyAccount } from '../session/useIsRegistered';
import { useCanTrade } from '../session/useAccountExistence';
import { useMarketSymbolKey } from '../routes/marketSymbolKey';
import { queryClient } from '../../core/queryClient';
import { useAppStore } from '../../core/store/appStore';
import { AccountType } from '../../trading/orderModel/accountEnums';
import { useIsPublicPoolAccount, type AccountRecord } from '../../stream/queries/accountQueries';
import { subAccountAction } from './subAccountAction';

export type SubAccountRow = AccountRecord & { totalEquity?: number | null };

const indexOf = (a: AccountRecord) => a.index ?? a.account_index;

export function SubAccountRowActions({ row, onCloseDropdown }: { row: SubAccountRow; onCloseDropdown?: () => void }) {
  const { t } = useTranslation();
  const canTrade = useCanTrade();
  const current = useAppStore((s) => s.accountIndex);
  const currentIsPool = useIsPublicPoolAccount();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const marketKey = useMarketSymbolKey();
  const verify = useVerifyAccount();
  const verifying = useIsMutating({ mutationKey: ['verify'] }, queryClient) > 0;
  if (!canTrade) return null;
  const index = indexOf(row);
  const action = subAccountAction({
    isSub: row.account_type === AccountType.Sub,
    totalEquity: row.totalEquity,
    isCurrent: index === current,
    currentIsPool,
    onTradePage: pathname.startsWith('/trade'),
  });
  if (action === null) return null;
  const run = {
    transfer: () => useAppStore.setState({ showTransferModal: true, transferModalToAccountIndex: index }),
    switch: () =>
      verify.mutate(
        { index, l1_address: String(row.l1_address ?? ''), account_trading_mode: row.account_trading_mode },
        {
          onSuccess: () => {
            analytics.track(EVENTS.SUB_ACCOUNT_SWITCHED);
            onCloseDropdown?.();
          },
        },
      ),
    trade: () => {
      navigate(`/trade/${encodeURIComponent(marketKey)}`);
    },
  }[action];
  return (
    <button
      type="button"
      className="q-textbtn q-textbtn-primary"
      data-testid={`sub-account-${action}-${index}`}
      disabled={verifying}
      onClick={run}
    >
      {t(action)}
    </button>
  );
}
