// A stand-in for the REST groups this folder calls, and the stream's account_tx pushes.
import { vi } from 'vitest';
import { apiRegistry } from '../../core/init/apiRegistry';
import { ResponseError } from '../../api/runtime/errors';
import { notifyTxListeners } from '../../stream/connection/txListeners';
import type { TxRecord } from '../send/txResult';
import type { Tx } from '../../api/models';
import { nonceBook } from '../nonce/fetchNextNonce';

export function refused(code: number, message: string, status = 400): ResponseError {
  return new ResponseError(new Response(JSON.stringify({ code, message }), { status, headers: { 'content-type': 'application/json' } }));
}

export const push = (record: Partial<TxRecord> & { hash: string }) => notifyTxListeners({ status: 3, event_info: '{}', ...record } as Tx);

/** A fresh exchange, and a page that has sent nothing to it yet. */
export function installFakeExchange() {
  nonceBook.reset();
  const nonces = new Map<string, number>();
  const transactionApi = {
    nextNonce: vi.fn(async ({ account_index, api_key_index }: { account_index: number; api_key_index: number }) => ({
      code: 200,
      nonce: nonces.get(`${account_index}:${api_key_index}`) ?? 0,
    })),
    sendTx: vi.fn(async (_p: { tx_type: number; tx_info: string; price_protection: boolean }) => ({ code: 200, tx_hash: '' }) as unknown),
    sendTxBatch: vi.fn(async (_p: { tx_types: string; tx_infos: string }) => ({ code: 200 }) as unknown),
    tx: vi.fn(async (_p: { by: string; value: string }): Promise<unknown> => {
      throw refused(21500, 'transaction not found');
    }),
    txFromL1TxHash: vi.fn(async (_p: { hash: string }): Promise<unknown> => {
      throw refused(21500, 'transaction not found');
    }),
    setAccountMetadata: vi.fn(async (_p: unknown) => ({ code: 200 })),
  };
  const accountApi = {
    apikeys: vi.fn(async (_p: { account_index: number; api_key_index?: number }) => ({
      code: 200,
      api_keys: [] as { api_key_index: number; public_key: string }[],
    })),
    setMakerOnlyApiKeys: vi.fn(async (_p: unknown) => ({ code: 200 })),
    qrnLease: vi.fn(async (_p: unknown) => ({ code: 200 })),
  };
  const bridgeApi = { fastwithdraw: vi.fn(async (_p: unknown) => ({ code: 200 })) };
  apiRegistry.transactionApi = transactionApi as never;
  apiRegistry.accountApi = accountApi as never;
  apiRegistry.bridgeApi = bridgeApi as never;
  return {
    transactionApi,
    accountApi,
    bridgeApi,
    setNonce: (accountIndex: number, apiKeyIndex: number, nonce: number) => nonces.set(`${accountIndex}:${apiKeyIndex}`, nonce),
  };
}
