// The wallet layer (wagmi, viem, the login kit's bridge) is not part of the first screen. It loads
// just after the first screen when this browser has a wallet connection to restore, and otherwise
// the first time a wallet control needs it. Until it is running, the wallet side reads as
// reconnecting (a stored connection) or as signed out (none), never as a wrong address.
import type { Account, Chain, PublicClient, Transport, WalletClient } from 'viem';
import { useEffect } from 'react';
import { create } from 'zustand';
import { getItem } from '../../core/storage/localStore';
import { returningFromKitSignIn } from './loginKit';

type WalletStatus = 'connected' | 'connecting' | 'reconnecting' | 'disconnected';

/** wagmi's account as the layer reports it. */
export interface WalletAccount {
  address?: `0x${string}`;
  chainId?: number;
  connectorId?: string;
  status: WalletStatus;
}

/** A connector the wallet list can offer. */
export interface WalletConnector {
  id: string;
  uid: string;
  name: string;
  icon?: string;
  type: string;
}

export type L1WalletClient = WalletClient<Transport, Chain, Account>;

interface Eip1193Request {
  request(args: { method: string; params: unknown[] }): Promise<unknown>;
}

/** What the loaded layer offers the rest of the client. */
export interface WalletLayer {
  connect(connectorUid: string): Promise<void>;
  signMessage(message: string): Promise<string>;
  publicClient(chainId?: number): PublicClient | undefined;
  walletClient(chainId?: number): Promise<L1WalletClient>;
  switchChain(chainId: number): Promise<void>;
  disconnect(): Promise<void>;
  /** The connected wallet's own provider. */
  provider(): Promise<Eip1193Request | undefined>;
}

/** wagmi keeps its state under this prefix; the connector used last is kept until a disconnect. */
export const WALLET_STORAGE_KEY = 'wagmi';

/** Whether a connection was left in place by an earlier visit (wagmi removes it on disconnect). */
export const hasStoredWalletConnection = (): boolean => getItem(`${WALLET_STORAGE_KEY}.recentConnectorId`) !== null;

/** A session to restore at start: a stored connection, or a sign-in coming back from the login kit's page. */
export const hasWalletSessionToRestore = (): boolean => hasStoredWalletConnection() || returningFromKitSignIn();

interface WalletLayerState {
  layer: WalletLayer | null;
  account: WalletAccount;
  connectors: readonly WalletConnector[];
}

export const useWalletLayerStore = create<WalletLayerState>(() => ({
  layer: null,
  account: { status: hasWalletSessionToRestore() ? 'reconnecting' : 'disconnected' },
  connectors: [],
}));

/** The layer's reports of wagmi's account. */
export function publishWalletAccount(next: WalletAccount): void {
  const was = useWalletLayerStore.getState().account;
  if (was.address === next.address && was.chainId === next.chainId && was.connectorId === next.connectorId && was.status === next.status)
    return;
  useWalletLayerStore.setState({ account: next });
}

export const publishWalletConnectors = (connectors: readonly WalletConnector[]): void => useWalletLayerStore.setState({ connectors });

let loading: Promise<WalletLayer> | null = null;
let markLoaded: (layer: WalletLayer) => void = () => {};
const loaded = new Promise<WalletLayer>((resolve) => (markLoaded = resolve));

/** Settles once the layer runs, without asking for it (the login kit follows the layer). */
export const walletLayerLoaded = (): Promise<WalletLayer> => loaded;

/** Loads and starts the layer once; a failed load is tried again on the next call. */
export function loadWalletLayer(): Promise<WalletLayer> {
  loading ??= import('../../pages/wallet/walletLayerRuntime')
    .then((m) => m.startWalletLayer())
    .then((layer) => {
      useWalletLayerStore.setState({ layer });
      markLoaded(layer);
      return layer;
    })
    .catch((error: unknown) => {
      loading = null;
      throw error;
    });
  return loading;
}

export const useWalletAccount = (): WalletAccount => useWalletLayerStore((s) => s.account);
const useLoadedWalletLayer = (): WalletLayer | null => useWalletLayerStore((s) => s.layer);

/** For screens that work with the wallet itself (a wallet list, the chain console): loads it when they mount. */
export function useWalletLayerOnMount(): WalletLayer | null {
  const layer = useLoadedWalletLayer();
  useEffect(() => {
    if (!layer) loadWalletLayer().catch((error: unknown) => console.error('wallet layer not loaded', error));
  }, [layer]);
  return layer;
}

export const useWalletConnectors = (): readonly WalletConnector[] => useWalletLayerStore((s) => s.connectors);
