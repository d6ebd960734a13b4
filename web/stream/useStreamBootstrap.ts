// Mounted once by the root layout; keeps the page's stream connection alive for the page's lifetime.
import { useEffect } from 'react';
import { getCustomServer, getStreamEncoding } from '../core/environment';
import { useAppStore } from '../core/store';
import { getAuthToken, waitForSigner } from './connection/authToken';
import { startConnectLoop, startKeepAlive } from './connection/connectionTimers';
import { handleStreamNotification } from './connection/handleStreamNotification';
import { useStreamStore } from './connection/streamStore';

function streamEndpoint(): string {
  return (typeof import.meta !== 'undefined' && import.meta.env?.VITE_STREAM_URL) || '';
}

// Devnet builds let browser tests read the stream and application stores.
if (typeof window !== 'undefined' && import.meta.env?.VITE_DEVNET === '1') {
  Object.assign(window, { __quorlinStream: { stream: useStreamStore, app: useAppStore } });
}

export function useStreamBootstrap(): void {
  const accountIndex = useAppStore((s) => s.accountIndex);
  const accountExists = useAppStore((s) => s.accountExistence === 'Exists');
  const ws = useStreamStore((s) => s.ws);

  useEffect(() => {
    const endpoint = streamEndpoint();
    if (!endpoint) return;
    return startConnectLoop(() => {
      void useStreamStore
        .getState()
        .actions.init(endpoint, handleStreamNotification, () => getAuthToken(accountIndex), getStreamEncoding(), getCustomServer());
    });
  }, [accountIndex]);

  useEffect(() => {
    if (!ws) return;
    void useStreamStore.getState().actions.switchAccount(accountIndex, accountExists, waitForSigner, getAuthToken);
  }, [ws, accountIndex, accountExists]);

  useEffect(() => {
    if (!ws) return;
    useStreamStore.getState().actions.subscribeHeight();
    return startKeepAlive();
  }, [ws]);
}
