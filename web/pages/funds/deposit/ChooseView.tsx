// The first step: which token, and from where.
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { analytics, EVENTS } from '../../../app/analytics';
import { selectAccountTradingMode, selectSupportedTokens } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { AccountTradingMode } from '../../../trading/orderModel/accountEnums';
import { SelectDropdown } from '../shared/SelectDropdown';
import { OngoingSummary } from '../bridge/OngoingDeposits';
import { useDepositFlowStore, type DepositToken } from './depositFlowStore';
import { depositTokenKey, depositTokenList, depositTokenText } from './depositTokens';

export function ChooseView() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const supported: DepositToken[] = useAppStore(selectSupportedTokens);
  const unified = useAppStore(selectAccountTradingMode) === AccountTradingMode.UNIFIED;
  const accountIndex = useAppStore((s) => s.accountIndex);
  const { token, setToken, setDepositMethod, setStep, closeModal } = useDepositFlowStore();
  const tokens = depositTokenList(supported, unified);
  return (
    <div className="qf-stack" data-testid="deposit-choose">
      <SelectDropdown
        dataTestId="deposit-token-select"
        selectedOption={token ? depositTokenKey(token) : undefined}
        triggerProps={{ text: token ? depositTokenText(token) : 'Select Token', 'aria-label': 'Select Token', className: 'qf-full' }}
        options={tokens.map((option) => ({
          key: depositTokenKey(option),
          text: depositTokenText(option),
          onClick: () => setToken(option),
        }))}
      />
      <button
        type="button"
        className="qf-source"
        disabled={!token}
        data-testid="deposit-connected-wallet"
        onClick={() => {
          setDepositMethod('connected');
          setStep('fill');
          analytics.track(EVENTS.DEPOSIT_TYPE_SELECTION_BUTTON_CLICKED, { depositType: 'Connected' });
        }}
      >
        <span className="qf-source-title">{t('deposit_connected_wallet')}</span>
        <span className="qf-source-text">{t('use_crypto_platform_description')}</span>
      </button>
      <button
        type="button"
        className="qf-source"
        disabled={!token || token.isSpot}
        data-testid="deposit-external-wallet"
        onClick={() => {
          setDepositMethod('external');
          setStep('fillExternal');
          analytics.track(EVENTS.DEPOSIT_TYPE_SELECTION_BUTTON_CLICKED, { depositType: 'External' });
        }}
      >
        <span className="qf-source-title">{t('deposit_external_wallet')}</span>
        <span className="qf-source-text">{t('deposit_external_wallet_description')}</span>
      </button>
      <OngoingSummary />
      {accountIndex > 0 && (
        <button
          type="button"
          className="qf-link"
          onClick={() => {
            navigate('/portfolio?tab=deposits');
            closeModal();
          }}
        >
          {t('deposit_history')}
        </button>
      )}
    </div>
  );
}
