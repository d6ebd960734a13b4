// What the deposit dialog reads: the integration in use, the network, the token balance, and the
// deposit status the onboarding gate follows.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { appSettings } from '../../../app/settings';
import { useLayoutPreference } from '../../../core/preferences/layout';
import { useAppStore } from '../../../core/store';
import { depositChains, type DepositChain } from '../../../core/constants';
import { readLastL1Deposit } from '../../../core/storage/accessors';
import { useWalletNetwork } from '../../../app/session/walletHooks';
import { useIsMainAccountSelected } from '../../../app/session/selectedAccount';
import type { DepositTracking } from '../../../app/session/walletServices';
import { useL1ContractAddresses } from '../../../app/funds/contracts/useL1ContractAddresses';
import { l1ChainIdOf } from '../../../app/funds/contracts/l1Addresses';
import { useLatestBridges } from '../bridge/bridgeQueries';
import { useDepositFlowStore, type DepositToken } from './depositFlowStore';
import { classicDepositTracking } from './depositTracking';
import { checkoutDepositTracking } from '../checkout/checkoutArrivals';
import type { CheckoutDeposit } from '../checkout/checkoutKit';
import { useCheckoutRecentDeposits } from '../checkout/useFunkitDepositNotifier';

export type DepositIntegration = 'quorlin' | 'funkit';

/**
 * Which deposit flow a button starts: the outside checkout only where it is both switched on and
 * configured (a kit key is set) and for a main account or a new user; otherwise the classic dialog.
 */
export function depositIntegrationFor(p: { flowFun: boolean; kitKey?: string; accountIndex: number; isMain: boolean; stored?: string }): {
  potentialIntegration: DepositIntegration;
  selectedIntegration: DepositIntegration;
} {
  const potentialIntegration: DepositIntegration = p.flowFun && p.kitKey ? 'funkit' : 'quorlin';
  let selectedIntegration: DepositIntegration;
  if (potentialIntegration === 'quorlin' || (p.accountIndex > 0 && !p.isMain)) selectedIntegration = 'quorlin';
  else selectedIntegration = p.stored === 'quorlin' || p.stored === 'funkit' ? p.stored : potentialIntegration;
  return { potentialIntegration, selectedIntegration };
}

export function useDepositIntegration(): { potentialIntegration: DepositIntegration; selectedIntegration: DepositIntegration } {
  const { t } = useTranslation();
  const [stored] = useLayoutPreference('depositMethod');
  const accountIndex = useAppStore((s) => s.accountIndex);
  const isMain = useIsMainAccountSelected();
  return depositIntegrationFor({
    flowFun: t('deposit_flow_fun') === 'true',
    kitKey: appSettings.checkoutKitKey,
    accountIndex,
    isMain,
    stored: stored,
  });
}

export const useL1ChainId = (): number => l1ChainIdOf(useL1ContractAddresses());

export function useDepositNetwork(): { selectedNetwork?: DepositChain; usingL1ToDeposit: boolean; connectedWalletNetwork?: number } {
  const { network } = useWalletNetwork();
  const { depositMethod, depositChain } = useDepositFlowStore();
  const l1ChainId = useL1ChainId();
  const selectedNetwork =
    depositMethod === 'external'
      ? (depositChains.find((c) => c.chainId === depositChain) ?? depositChains.find((c) => c.chainId !== l1ChainId))
      : depositChains.find((c) => c.chainId === network);
  return { selectedNetwork, usingL1ToDeposit: selectedNetwork?.chainId === l1ChainId, connectedWalletNetwork: network };
}

/** The chains the network field offers for the chosen source and token. */
export function offeredChains(
  source: 'connected' | 'external' | undefined,
  token: DepositToken | undefined,
  l1ChainId: number,
): DepositChain[] {
  if (source === 'external') return depositChains.filter((c) => c.chainId !== l1ChainId);
  if (token?.isSpot) return depositChains.filter((c) => c.chainId === l1ChainId);
  return depositChains.filter((c) => c.name !== 'Solana' && c.name !== 'HyperEVM');
}

export function tokenAddressOn(
  network: DepositChain | undefined,
  token: DepositToken | undefined,
  l1ChainId: number,
): `0x${string}` | undefined {
  if (!network || !token) return undefined;
  const address =
    network.chainId === l1ChainId ? token.asset.l1_address : network.spotAddresses.find((a) => a.name === token.name)?.address;
  return address && /^0x[0-9a-fA-F]{40}$/.test(address) ? (address as `0x${string}`) : undefined;
}

export type CreationWatch = 'exists' | 'creating' | 'completed';

/** Without an account: "creating" while a contract deposit is followed, "completed" once it is gone. */
function useAccountCreationWatch(): CreationWatch {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const [state, setState] = useState<{ seen: boolean; pending: boolean }>(() => {
    const pending = readLastL1Deposit().found;
    return { seen: pending, pending };
  });
  useEffect(() => {
    if (accountIndex > 0) return;
    const check = () => {
      const pending = readLastL1Deposit().found;
      setState((s) => {
        const seen = s.seen || pending;
        return s.pending === pending && s.seen === seen ? s : { seen, pending };
      });
    };
    check();
    const timer = setInterval(check, 5_000);
    return () => clearInterval(timer);
  }, [accountIndex]);
  if (accountIndex > 0 || (!state.pending && !state.seen)) return 'exists'; // nothing to watch
  return state.pending ? 'creating' : 'completed';
}

/**
 * The deposit status the onboarding gate reads, from the integration in use: the checkout's recent
 * deposits, or the first bridge record and the contract deposit's watch.
 */
export function useDepositTracking(): DepositTracking & { funkitRecentDeposits?: CheckoutDeposit[] } {
  const { selectedIntegration } = useDepositIntegration();
  const watch = useAccountCreationWatch();
  const bridges = useLatestBridges();
  const checkout = useCheckoutRecentDeposits(selectedIntegration === 'funkit');
  if (selectedIntegration === 'funkit')
    return { ...checkoutDepositTracking(checkout.data, bridges.isLoading), funkitRecentDeposits: checkout.data };
  return classicDepositTracking(bridges.data, bridges.isLoading, watch);
}
