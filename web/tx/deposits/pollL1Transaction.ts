// Follows an Ethereum deposit until the rollup has executed its priority transaction.
import { readErrorBody } from '../../api/runtime/errors';
import { CodedError } from '../../trading/orderModel/enums';
import { transactionApi } from '../nonce/txApis';
import { readEventInfo, type TxRecord } from '../send/txResult';

const L1_POLL_INTERVAL_MS = 3_000;
export const L1_POLL_LIMIT_MS = 600_000;
const TRANSACTION_NOT_FOUND = 21500;

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export async function pollL1Transaction(l1TxHash: string): Promise<TxRecord> {
  const start = Date.now();
  while (Date.now() - start < L1_POLL_LIMIT_MS) {
    let record: TxRecord;
    try {
      record = await transactionApi().txFromL1TxHash({ hash: l1TxHash });
    } catch (failure) {
      const body = await readErrorBody(failure); // a failure without a readable body passes on unchanged
      if (body.code !== TRANSACTION_NOT_FOUND && body.message !== 'transaction not found') {
        throw new CodedError(String(body.message ?? ''), Number(body.code));
      }
      await sleep(L1_POLL_INTERVAL_MS);
      continue;
    }
    const info = readEventInfo(record.event_info);
    if (info.ae) throw new Error(`TxFailed: ${info.ae}`);
    return record;
  }
  throw new Error('Polling timed out after 10 minutes');
}
