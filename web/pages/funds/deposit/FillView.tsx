// Deposit from the connected wallet: network, amount against balance and minimum, submit.
import Decimal from 'decimal.js';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { appSettings } from '../../../app/settings';
import { useWalletNetwork } from '../../../app/session/walletHooks';
import { Button } from '../../../app/ui/Button';
import { Checkbox } from '../../../app/ui/Checkbox';
import { Icon } from '../../../app/ui/Icon';
import { Input } from '../../../app/ui/Input';
import { toast } from '../../../app/ui/toast';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { sanitizeDecimalText } from '../../../core/format/sanitizeDecimalInput';
import { formatAssetAmount } from '../../../core/format/numberFormat';
import { useAppStore } from '../../../core/store';
import { withinLimit } from '../../../app/funds/contracts/boundedWait';
import { failureText } from '../../../app/funds/contracts/failureText';
import { SelectDropdown } from '../shared/SelectDropdown';
import { useDepositFlowStore } from './depositFlowStore';
import { offeredChains, useDepositNetwork, useL1ChainId } from './depositHooks';
import { useDepositTokenBalance } from './depositTokenBalance';
import { useClassicDeposit } from './useClassicDeposit';
import { BridgeSpeedWarning } from '../bridge/BridgeSpeedWarning';

const SWITCH_LIMIT_MS = 60_000;
const BRIDGE_MINIMUM_USDC = 5;

const below = (a: string, b: string | number) => new Decimal(a || 0).lt(b);

export function FillView() {
  const { t } = useTranslation();
  const token = useDepositFlowStore((s) => s.token)!;
  const source = useDepositFlowStore((s) => s.depositMethod);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const { selectedNetwork: walletNetwork } = useDepositNetwork();
  const l1ChainId = useL1ChainId();
  // A spot token goes in only through the contract on the layer-1 chain: from any other chain the
  // bridge would credit perpetuals, so that chain counts as no network until the wallet switches.
  const selectedNetwork = token.isSpot && walletNetwork?.chainId !== l1ChainId ? undefined : walletNetwork;
  const usingL1ToDeposit = selectedNetwork?.chainId === l1ChainId;
  const { switch: switchNetwork } = useWalletNetwork();
  const balance = useDepositTokenBalance(selectedNetwork, token);
  const { deposit, creatingIntent } = useClassicDeposit(selectedNetwork);
  const once = useSingleFlight();
  const [amount, setAmount] = useState('');
  const [accepted, setAccepted] = useState(false);
  const [switching, setSwitching] = useState(false);
  const decimals = token.asset.decimals ?? 6;

  const switchTo = useCallback(
    async (chainId: number) => {
      setSwitching(true);
      try {
        await withinLimit(switchNetwork(chainId), SWITCH_LIMIT_MS, 'Network switch timed out').catch(() =>
          withinLimit(switchNetwork(chainId), SWITCH_LIMIT_MS, 'Network switch timed out'),
        );
      } catch (error) {
        toast.error(failureText(error));
      } finally {
        setSwitching(false);
      }
    },
    [switchNetwork],
  );

  // A spot token deposits only through the layer-1 chain: ask for it at once.
  useEffect(() => {
    if (source === 'connected' && token.isSpot && walletNetwork?.chainId !== l1ChainId) void switchTo(l1ChainId);
  }, [token.isSpot, walletNetwork?.chainId, l1ChainId, source, switchTo]);

  const minimum = usingL1ToDeposit ? token.minDepositLimit : BRIDGE_MINIMUM_USDC;
  const available = balance.data;
  let warning = '';
  if (available !== undefined && amount !== '' && new Decimal(amount || 0).gt(available)) warning = t('insufficient_funds');
  else if ((amount !== '' && below(amount, minimum)) || (available !== undefined && below(available, minimum)))
    warning = t('min_deposit_warning', { amount: String(minimum), symbol: token.name });
  const needsTerms = !(accountIndex > 0);
  const inputDisabled = !selectedNetwork || (available !== undefined && below(available, minimum));
  const submitDisabled =
    creatingIntent || !amount || new Decimal(amount || 0).isZero() || warning !== '' || !selectedNetwork || (needsTerms && !accepted);

  return (
    <div className="qf-stack" data-testid="deposit-fill">
      <div className="qf-field">
        <span className="qf-label">Network</span>
        <SelectDropdown
          dataTestId="deposit-network-select"
          selectedOption={selectedNetwork ? String(selectedNetwork.chainId) : undefined}
          triggerProps={{
            className: 'qf-full',
            'aria-label': 'Network',
            text: switching ? (
              <span className="qf-row">
                <Icon icon="spinner" className="q-size-14" />
                {t('wallet_approval_wait')}
              </span>
            ) : (
              (selectedNetwork?.name ?? t('supported_network_cta'))
            ),
          }}
          options={offeredChains(source, token, l1ChainId).map((c) => ({
            key: String(c.chainId),
            text: c.name,
            onClick: () => void switchTo(c.chainId),
          }))}
        />
      </div>
      {!selectedNetwork && (
        <p className="qf-banner" role="alert">
          {t('please_select_a_supported_network_to_deposit')}
        </p>
      )}
      <div className="qf-figures">
        <span className="qf-label">{t('minimum_deposit')}</span>
        <span data-testid="deposit-minimum">
          {minimum} {token.name}
        </span>
        <span className="qf-label">{t('available_balance_title')}</span>
        <span data-testid="deposit-balance" title={balance.error ? failureText(balance.error) : undefined}>
          {balance.isLoading ? (
            <Icon icon="spinner" className="q-size-14" />
          ) : available !== undefined ? (
            `${formatAssetAmount(available, { decimals })} ${token.name}`
          ) : (
            '-'
          )}
        </span>
      </div>
      <Input
        aria-label="Amount"
        inputMode="decimal"
        placeholder={(0).toFixed(decimals)}
        value={amount}
        disabled={inputDisabled}
        data-testid="deposit-amount"
        onChange={(e) => {
          const text = sanitizeDecimalText(e.target.value, decimals);
          if (text !== null) setAmount(text);
        }}
        rightSlot={
          <button
            type="button"
            className="qf-max"
            disabled={inputDisabled}
            onClick={() => {
              if (available && !new Decimal(available).isZero())
                setAmount(new Decimal(available).toDecimalPlaces(decimals, Decimal.ROUND_DOWN).toFixed());
            }}
          >
            {t('max')}
          </button>
        }
      />
      {warning && (
        <p className="qf-warning" role="alert">
          {warning}
        </p>
      )}
      <BridgeSpeedWarning isL1Deposit={usingL1ToDeposit} />
      {needsTerms && (
        <Checkbox
          checked={accepted}
          onChange={(e) => setAccepted(e.target.checked)}
          label={
            <span>
              {t('i_accept_the')}{' '}
              <a href={appSettings.termsUrl} target="_blank" rel="noreferrer">
                {t('terms_of_service')}
              </a>
            </span>
          }
        />
      )}
      <Button
        variant={warning ? 'danger' : 'positive'}
        className="qf-full"
        dataTestId="deposit-submit"
        disabled={submitDisabled}
        text={creatingIntent ? t('please_wait_intent_address') : t('deposit')}
        onClick={() => once((done) => void deposit(amount).finally(done))}
      />
    </div>
  );
}
