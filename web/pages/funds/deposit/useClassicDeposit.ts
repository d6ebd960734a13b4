// The connected-wallet deposit: the transfer (approval and contract deposit), its receipt, and
// following it until the rollup has executed it. One attempt at a time, driven by the step.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { useWalletNetwork } from '../../../app/session/walletHooks';
import { toast, TOAST_IDS } from '../../../app/ui/toast';
import { clearLastL1Deposit, writeLastL1Deposit } from '../../../core/storage/accessors';
import { pollL1Transaction } from '../../../tx';
import { failureText } from '../contracts/failureText';
import { useL1Funds } from '../contracts/hooks';
import { receiptTimeoutText, RECEIPT_LIMIT_MS, withinLimit } from '../contracts/boundedWait';
import { announceArrival } from './announceArrival';
import { useDepositFlowStore } from './depositFlowStore';

export { announceArrival };
import { useL1ChainId } from './depositHooks';

type Hex = `0x${string}`;

export function useClassicDeposit() {
  const { t } = useTranslation();
  const funds = useL1Funds();
  const { switch: switchNetwork, waitTx, network } = useWalletNetwork();
  const l1ChainId = useL1ChainId();
  const queryClient = useQueryClient();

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
      useDepositFlowStore.setState({ step: 'Tx_WaitSign', failure: '', transferHash: undefined, receiptHash: undefined, receiptReverted: false });
      let hash: Hex;
      try {
        if (network !== l1ChainId) await switchNetwork(l1ChainId);
        hash = await funds.deposit(amount, token.name, token.route);
      } catch (error) {
        const short = failureText(error);
        console.error(error instanceof Error && 'shortMessage' in error
          ? `Viem Execution Error while deposit transfer ${short} ${error.name}`
          : `Unknown error while deposit transfer ${(error as Error)?.name ?? ''}`);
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
    [funds, network, l1ChainId, switchNetwork, waitTx, queryClient, followIntoRollup],
  );

  return { deposit, followIntoRollup };
}
