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

const SOURCES = {
  connected: { step: 'fill', tracked: 'Connected' },
  external: { step: 'fillExternal', tracked: 'External' },
} as const;

/** Where the money comes from: the wallet connected here, or an outside account through the bridge. */
function SourceButton({
  method,
  disabled,
  testId,
  title,
  text,
}: {
  method: keyof typeof SOURCES;
  disabled: boolean;
  testId: string;
  title: string;
  text: string;
}) {
  const { setDepositMethod, setStep } = useDepositFlowStore();
  return (
    <button
      type="button"
      className="qf-source"
      disabled={disabled}
      data-testid={testId}
      onClick={() => {
        setDepositMethod(method);
        setStep(SOURCES[method].step);
        analytics.track(EVENTS.DEPOSIT_TYPE_SELECTION_BUTTON_CLICKED, { depositType: SOURCES[method].tracked });
      }}
    >
      <span className="qf-source-title">{title}</span>
      <span className="qf-source-text">{text}</span>
    </button>
  );
}

export function ChooseView() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const supported: DepositToken[] = useAppStore(selectSupportedTokens);
  const unified = useAppStore(selectAccountTradingMode) === AccountTradingMode.UNIFIED;
  const accountIndex = useAppStore((s) => s.accountIndex);
  const { token, setToken, closeModal } = useDepositFlowStore();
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
      <SourceButton
        method="connected"
        disabled={!token}
        testId="deposit-connected-wallet"
        title={t('deposit_connected_wallet')}
        text={t('use_crypto_platform_description')}
      />
      <SourceButton
        method="external"
        disabled={!token || token.isSpot}
        testId="deposit-external-wallet"
        title={t('deposit_external_wallet')}
        text={t('deposit_external_wallet_description')}
      />
      <OngoingSummary />
      {accountIndex > 0 && (
        <button
          type="button"
          className="qf-link"
          data-testid="deposit-history-link"
          onClick={() => {
            navigate('/portfolio', { state: { tab: 'deposits' } });
            closeModal();
          }}
        >
          {t('deposit_history', 'Deposit History')}
        </button>
      )}
    </div>
  );
}
