// The session's side of the console: contract operations, markets, assets, the wallet and its chain.
import { useMemo } from 'react';
import { selectAssetMetas, selectOrderBookMetas } from '../../../core/selectors';
import { useAppStore } from '../../../core/store';
import { useL1Clients, useWalletNetwork } from '../../../app/session/walletHooks';
import { useWalletAccount } from '../../../app/session/walletLayer';
import { useL1Funds } from '../../../app/funds/contracts/useL1Funds';
import type { GatewayAsset, GatewayDeps, GatewayMarket } from './runGatewayCall';
import { rescueConfigFrom, rescueTokens } from './tokenRescue';
import { useL1KeyChange } from './useL1KeyChange';

export const rescueConfig = rescueConfigFrom(import.meta.env ?? {});

export function useGatewayDeps(): GatewayDeps {
  const funds = useL1Funds();
  const markets: Record<number, GatewayMarket> = useAppStore(selectOrderBookMetas);
  const assets: Record<number, GatewayAsset> = useAppStore(selectAssetMetas);
  const isConnected = useWalletAccount().status === 'connected';
  const { network, switch: switchNetwork } = useWalletNetwork();
  const { getUnifiedWalletClient } = useL1Clients();
  const changePubKey = useL1KeyChange(funds);
  return useMemo<GatewayDeps>(
    () => ({
      funds,
      markets,
      assets,
      walletConnected: isConnected,
      ensureChain: async (chainId) => {
        if (network !== chainId) await switchNetwork(chainId);
      },
      rescue: (p) => rescueTokens(rescueConfig, (chainId) => getUnifiedWalletClient(chainId), p),
      sleep: (ms) => new Promise((done) => setTimeout(done, ms)),
      changePubKey,
    }),
    [funds, markets, assets, isConnected, network, switchNetwork, getUnifiedWalletClient, changePubKey],
  );
}
