import { useTranslation } from 'react-i18next';
import { AccountTradingMode } from '../../../trading/orderModel/accountEnums';
import { useAppStore } from '../../../core/store';
import { selectCanModifyAccountTradingMode } from '../../../core/selectors';
import { Button } from '../../../app/ui/Button';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { ResponsiveModal } from '../../../app/ui/Modal';
import { AssetMarginModeList } from './AssetMarginModeList';
import { useChangeAccountTradingMode } from '../../../app/session/tradingModeMutations';

function TradingModeComparison() {
  const { t } = useTranslation();
  const change = useChangeAccountTradingMode();
  const once = useSingleFlight();
  return (
    <div className="qa-compare" data-testid="trading-mode-comparison">
      <div className="qa-panel">
        <div className="qa-picture" aria-hidden>
          ▭
        </div>
        <h3>{t('classic_trading_account')}</h3>
        <p className="qa-muted">{t('classic_trading_mode_description_1')}</p>
        <span className="qa-active">{t('active')}</span>
      </div>
      <div className="qa-panel">
        <div className="qa-picture" aria-hidden>
          ▦
        </div>
        <h3>{t('unified_trading_account')}</h3>
        <p className="qa-muted">{t('unified_trading_mode_description_1')}</p>
        <Button
          text={t('use_unified_trading_account')}
          isLoading={change.isPending}
          dataTestId="use-unified-trading-account"
          onClick={() => once((done) => change.mutate({ accountTradingMode: AccountTradingMode.UNIFIED }, { onSettled: done }))}
        />
      </div>
    </div>
  );
}

/** Opened by the store flag; classic accounts see the comparison, unified ones their margin assets. */
export function AccountTradingModeModal() {
  const { t } = useTranslation();
  const open = useAppStore((s) => s.showAccountTradingModeModal);
  const mode = useAppStore((s) => s.accountTradingMode);
  const canModify = useAppStore<boolean>(selectCanModifyAccountTradingMode);
  const change = useChangeAccountTradingMode();
  const once = useSingleFlight();
  const unified = mode === AccountTradingMode.UNIFIED;
  return (
    <ResponsiveModal
      open={open}
      onOpenChange={(next) => !next && useAppStore.setState({ showAccountTradingModeModal: false })}
      title={t('account_trading_mode')}
      className={unified ? undefined : 'qa-modal-wide'}
      dataTestId="account-trading-mode-modal"
      buttons={
        unified ? (
          <Button
            variant="neutral"
            text={t('use_classic_trading_account')}
            isLoading={change.isPending}
            disabled={!canModify}
            dataTestId="use-classic-trading-account"
            onClick={() => once((done) => change.mutate({ accountTradingMode: AccountTradingMode.CLASSIC }, { onSettled: done }))}
          />
        ) : undefined
      }
    >
      {unified ? <AssetMarginModeList canModify={canModify} /> : <TradingModeComparison />}
    </ResponsiveModal>
  );
}
