// Deposit from an outside account (USDC only): the source chain, the confirmations, then an
// intent address from the bridge service.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { appSettings } from '../../../app/settings';
import { RichText } from '../../../app/i18n/RichText';
import { Button } from '../../../app/ui/Button';
import { Checkbox } from '../../../app/ui/Checkbox';
import { toastApiError } from '../../../app/ui/toastApiError';
import { useSingleFlight } from '../../../app/ui/useSingleFlight';
import { ChainId } from '../../../core/constants';
import { shortenAddress } from '../../../core/format';
import { useAppStore } from '../../../core/store';
import { SelectDropdown } from '../shared/SelectDropdown';
import { useDepositFlowStore } from '../deposit/depositFlowStore';
import { offeredChains, useDepositNetwork, useL1ChainId } from '../deposit/depositHooks';
import { BRIDGE_MINIMUM_USDC, SOLANA_CHAIN_ID } from './bridgeRecords';
import { useIntentMutation, useRefetchBridges } from './bridgeQueries';
import { BridgeUnavailableError, SOLANA_HIGH_LOAD } from './bridgeService';
import { BridgeSpeedWarning } from './BridgeSpeedWarning';
import { BridgeUnavailable } from './BridgeUnavailable';

export function FillExternalView() {
  const { t } = useTranslation();
  const wallet = useAppStore((s) => s.l1Address);
  const accountIndex = useAppStore((s) => s.accountIndex);
  const { token, setDepositChain } = useDepositFlowStore();
  const { selectedNetwork } = useDepositNetwork();
  const l1ChainId = useL1ChainId();
  const intent = useIntentMutation();
  const once = useSingleFlight();
  const refetchBridges = useRefetchBridges();
  const [confirmed, setConfirmed] = useState(false);
  const [accepted, setAccepted] = useState(false);
  const [refusal, setRefusal] = useState<'solana' | 'unavailable' | undefined>();
  const hyperEvm = selectedNetwork?.chainId === ChainId.hyperEVM;
  const needsTerms = !(accountIndex > 0);

  const showAddress = () => {
    if (!wallet || !selectedNetwork) return;
    const chainId = selectedNetwork.chainId;
    once((done) => {
      setRefusal(undefined);
      intent.mutate(
        { from: wallet, chainId, useExternalWallet: true },
        {
          onSuccess: (intentAddress) => {
            intent.reset();
            void refetchBridges();
            useDepositFlowStore.setState({ step: 'pendingDeposit', intentAddress });
          },
          onError: (error) => {
            if (error instanceof Error && error.message === SOLANA_HIGH_LOAD) setRefusal('solana');
            else if (error instanceof BridgeUnavailableError) setRefusal('unavailable');
            else void toastApiError(error);
          },
          onSettled: done,
        },
      );
    });
  };

  return (
    <div className="qf-stack" data-testid="deposit-fill-external">
      <div className="qf-field">
        <span className="qf-label">
          <RichText i18nKey="deposit_modal_chain_to_bold" components={{ USDC: (c) => <strong className="qf-usdc">{c}</strong> }} />
        </span>
        <SelectDropdown
          dataTestId="deposit-network-select"
          selectedOption={selectedNetwork ? String(selectedNetwork.chainId) : undefined}
          triggerProps={{ className: 'qf-full', 'aria-label': t('network'), text: selectedNetwork?.name }}
          options={offeredChains('external', token, l1ChainId).map((c) => ({
            key: String(c.chainId),
            text: c.name,
            onClick: () => {
              setRefusal(undefined);
              setDepositChain(c.chainId);
            },
          }))}
        />
      </div>
      <div className="qf-figures">
        <span className="qf-label">{t('quorlin_account')}</span>
        <span>{wallet ? shortenAddress(wallet) : '-'}</span>
        <span className="qf-label">{t('minimum_deposit')}</span>
        <span>{BRIDGE_MINIMUM_USDC} USDC</span>
      </div>
      <p className="qf-banner">{t('usdc_warning')}</p>
      {hyperEvm && <p className="qf-banner">{t('hyper_evm_warning')}</p>}
      <BridgeSpeedWarning isL1Deposit={false} />
      {refusal === 'solana' && String(selectedNetwork?.chainId) === SOLANA_CHAIN_ID && (
        <p className="qf-banner qf-danger" role="alert" data-testid="solana-high-load">
          {t('solana_high_load_error')}
        </p>
      )}
      {refusal === 'unavailable' && <BridgeUnavailable />}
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
      <Checkbox
        checked={confirmed}
        data-testid="deposit-confirm-usdc"
        onChange={(e) => setConfirmed(e.target.checked)}
        label={t(hyperEvm ? 'confirm_hyper_evm' : 'confirm_usdc')}
      />
      <Button
        variant="primary"
        className="qf-full"
        dataTestId="deposit-show-address"
        isLoading={intent.isPending}
        loadingText={t('please_wait')}
        disabled={intent.isPending || !confirmed || (needsTerms && !accepted) || !selectedNetwork || !wallet}
        text={t('show_address_for_funds')}
        onClick={showAddress}
      />
    </div>
  );
}
