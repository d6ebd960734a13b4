// The connected-wallet deposit: on Ethereum the transfer (approval and contract deposit), its
// receipt, and following it until the rollup has executed it; on another chain an intent
// address from the bridge service and a plain token transfer to it. One attempt at a time,
// driven by the step.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { useWalletNetwork } from '../../../app/session/walletHooks';
import { toast, TOAST_IDS } from '../../../app/ui/toast';
import { clearLastL1Deposit, writeLastL1Deposit } from '../../../core/storage/accessors';
import { pollL1Transaction } from '../../../tx';
import { failureText } from '../../../app/funds/contracts/failureText';
import { useErc20Token } from '../../../app/funds/contracts/hooks';
import { useL1Funds } from '../../../app/funds/contracts/useL1Funds';
import type { DepositChain } from '../../../core/constants';
import { useAppStore } from '../../../core/store';
import { useIntentMutation, useRefetchBridges } from '../bridge/bridgeQueries';
import { BridgeUnavailableError, SOLANA_HIGH_LOAD } from '../bridge/bridgeService';
import { receiptTimeoutText, RECEIPT_LIMIT_MS, withinLimit } from '../../../app/funds/contracts/boundedWait';
import { announceArrival } from './announceArrival';
import { useDepositFlowStore } from './depositFlowStore';

import { tokenAddressOn, useL1ChainId } from './depositHooks';

type Hex = `0x${string}`;

export function useClassicDeposit(network?: DepositChain) {
  const { t } = useTranslation();
  const funds = useL1Funds();
  const wallet = useAppStore((s) => s.l1Address);
  const token = useDepositFlowStore((s) => s.token);
  const { switch: switchNetwork, waitTx, network: walletChainId } = useWalletNetwork();
  const l1ChainId = useL1ChainId();
  const queryClient = useQueryClient();
  const erc20 = useErc20Token(tokenAddressOn(network, token, l1ChainId));
  const intent = useIntentMutation();
  const refetchBridges = useRefetchBridges();

  const followIntoRollup = useCallback(
    async (hash: string) => {
      const store = useDepositFlowStore.getState();
      try {
        await pollL1Transaction(hash);
        store.closeModal();
        store.setStep('choose');
        announceArrival(t, l1ChainId);
      } catch (error) {
        store.setStep('choose');
        store.closeModal();
        console.error(error);
        toast.error(t('deposit_delay_error'));
      }
    },
    [t, l1ChainId],
  );

  const deposit = useCallback(
    async (amount: string) => {
      const store = useDepositFlowStore.getState();
      const token = store.token;
      if (!token) return;
      useDepositFlowStore.setState({
        step: 'Tx_WaitSign',
        failure: '',
        transferHash: undefined,
        receiptHash: undefined,
        receiptReverted: false,
      });
      let hash: Hex;
      try {
        if (walletChainId !== l1ChainId) await switchNetwork(l1ChainId);
        hash = await funds.deposit(amount, token.name, token.route);
      } catch (error) {
        const short = failureText(error);
        console.error(
          error instanceof Error && 'shortMessage' in error
            ? `Viem Execution Error while deposit transfer ${short} ${error.name}`
            : `Unknown error while deposit transfer ${(error as Error)?.name ?? ''}`,
        );
        useDepositFlowStore.setState({ step: 'Tx_Failed', failure: short });
        return;
      }
      useDepositFlowStore.setState({ step: 'Tx_WaitReceipt', transferHash: hash });
      let receipt: Awaited<ReturnType<typeof waitTx>>;
      try {
        receipt = await withinLimit(waitTx(hash), RECEIPT_LIMIT_MS, receiptTimeoutText(hash));
      } catch (error) {
        useDepositFlowStore.setState({ step: 'Tx_Failed', failure: failureText(error) });
        return;
      } finally {
        void queryClient.invalidateQueries({ queryKey: ['tokenBalance'] });
      }
      if (receipt.status === 'reverted') {
        clearLastL1Deposit();
        useDepositFlowStore.setState({ step: 'Tx_Failed', receiptHash: receipt.transactionHash, receiptReverted: true, failure: '' });
        return;
      }
      writeLastL1Deposit({ amount, token: token.name, hash: receipt.transactionHash });
      useDepositFlowStore.setState({ receiptHash: receipt.transactionHash });
      await followIntoRollup(receipt.transactionHash);
    },
    [funds, walletChainId, l1ChainId, switchNetwork, waitTx, queryClient, followIntoRollup],
  );

  /** Off Ethereum: an intent address for this amount, the token sent there, then its record. */
  const bridgeDeposit = useCallback(
    async (amount: string, chainId: number) => {
      if (!wallet) return;
      useDepositFlowStore.setState({ failure: '', transferHash: undefined, receiptHash: undefined, receiptReverted: false });
      let to: Hex;
      try {
        to = (await intent.mutateAsync({ from: wallet, amount, chainId, useExternalWallet: false })) as Hex;
      } catch (error) {
        const failure =
          error instanceof Error && error.message === SOLANA_HIGH_LOAD
            ? t('solana_high_load_error')
            : error instanceof BridgeUnavailableError
              ? t('bridge_service_unreachable')
              : failureText(error);
        useDepositFlowStore.setState({ step: 'Tx_Failed', failure });
        return;
      }
      void refetchBridges();
      useDepositFlowStore.setState({ step: 'Tx_WaitSign' });
      let hash: Hex;
      try {
        hash = await erc20.send({ to, amount });
      } catch (error) {
        console.error(`Unknown error while deposit transfer ${(error as Error)?.name ?? ''}`);
        useDepositFlowStore.setState({ step: 'Tx_Failed', failure: failureText(error) });
        return;
      }
      useDepositFlowStore.setState({ step: 'Tx_WaitReceipt', transferHash: hash });
      try {
        const receipt = await withinLimit(waitTx(hash), RECEIPT_LIMIT_MS, receiptTimeoutText(hash));
        if (receipt.status === 'reverted') {
          useDepositFlowStore.setState({ step: 'Tx_Failed', receiptHash: receipt.transactionHash, receiptReverted: true, failure: '' });
          return;
        }
      } catch (error) {
        useDepositFlowStore.setState({ step: 'Tx_Failed', failure: failureText(error) });
        return;
      } finally {
        void queryClient.invalidateQueries({ queryKey: ['tokenBalance'] });
      }
      intent.reset();
      void refetchBridges();
      useDepositFlowStore.setState({ step: 'pendingDeposit', intentAddress: to });
    },
    [wallet, intent, erc20, waitTx, queryClient, refetchBridges, t],
  );

  const submit = useCallback(
    (amount: string) => (network && network.chainId !== l1ChainId ? bridgeDeposit(amount, network.chainId) : deposit(amount)),
    [network, l1ChainId, bridgeDeposit, deposit],
  );

  return { deposit: submit, followIntoRollup, creatingIntent: intent.isPending };
}
