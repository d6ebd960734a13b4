// A bare page around web/tx for the browser tests and the benchmark: the signer runtime on
// the window, the REST groups in the registry, the token cache plugged in, a test wallet, and
// the local exchange's account_tx pushes handed to the listeners.
import { privateKeyToAccount } from 'viem/accounts';
import { createApiClients } from '../../api/setup/clients';
import { apiRegistry } from '../../core/init/apiRegistry';
import { coreConfig } from '../../core/init/coreConfig';
import { notifyTxListeners } from '../../stream/connection/txListeners';
import type { Tx } from '../../api/models';
import * as tx from '../index';
import { installSignerRuntime } from '../runtime';
import { sendOrderBatch } from '../send/orderBatch';

installSignerRuntime(window);
Object.assign(apiRegistry, createApiClients());
coreConfig.sha256 = { digest: async (bytes) => new Uint8Array(await crypto.subtle.digest('SHA-256', bytes as BufferSource)) };
tx.installTxTokenProvider();

/** An EIP-191 wallet over a test key: the signMessage the builders take. */
function testWallet(privateKey: `0x${string}`) {
  const account = privateKeyToAccount(privateKey);
  return { address: account.address, signMessage: (message: string) => account.signMessage({ message }) };
}

/** Subscribes the account's transaction channel and feeds its pushes to the listeners. */
function followAccountTxs(streamUrl: string, accountIndex: number, auth: string): Promise<WebSocket> {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(streamUrl);
    ws.onerror = () => reject(new Error('stream did not open'));
    ws.onopen = () => {
      ws.send(JSON.stringify({ type: 'subscribe', channel: `account_tx/${accountIndex}`, auth }));
      resolve(ws);
    };
    ws.onmessage = (event) => {
      const message = JSON.parse(String(event.data)) as { type?: string; txs?: Tx[] };
      if (message.type === 'ping') ws.send(JSON.stringify({ type: 'pong' }));
      if (message.type?.startsWith('update/account_tx')) for (const record of message.txs ?? []) notifyTxListeners(record);
    };
  });
}

// The batch sender is no part of the transaction index (no screen sends a batch yet); the suites reach it here.
Object.assign(window, { txPage: { tx: { ...tx, sendOrderBatch }, apiRegistry, notifyTxListeners, testWallet, followAccountTxs } });
