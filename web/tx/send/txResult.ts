// Reading an executed transaction record: success, or the error the exchange gave.
import { TxStatus } from '../../trading/orderModel/accountEnums';
import { memberOf } from '../../core/memberOf';
import { CodedError } from '../../trading/orderModel/enums';
import { reportError } from '../report/safeReport';

/** The fields of a transaction record this folder reads (pushed on account_tx or looked up). */
export interface TxRecord {
  hash: string;
  status: number;
  event_info?: string | null;
  [field: string]: unknown;
}

interface EventInfo {
  ae?: string;
  code?: number;
  message?: string;
}

/**
 * The event information of a record; absent or unreadable information reads as none. An
 * executed transaction whose information cannot be read still executed: calling it failed
 * would invite the user to send it again.
 */
export function readEventInfo(text: string | null | undefined): EventInfo {
  if (text === undefined || text === null || text === '') return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return parsed && typeof parsed === 'object' ? parsed : {};
  } catch {
    return {};
  }
}

export function reportTxError(error: unknown, txHash: string, tags: Record<string, unknown> = {}): Error {
  const e = error instanceof Error ? error : new Error(String(error));
  reportError(e, { txHash, ...tags });
  return e;
}

export const isPending = (record: TxRecord) => Number(record.status) === TxStatus.StatusPending;

export function judgeTxResult(record: TxRecord, txHash: string): { isSuccess: boolean; error: Error | null } {
  const { ae, code, message } = readEventInfo(record.event_info);
  if (Number(record.status) !== TxStatus.StatusFailed && !ae) return { isSuccess: true, error: null };
  if (code !== undefined && code !== null && message !== undefined && message !== null) {
    return { isSuccess: false, error: new CodedError(String(message), Number(code)) };
  }
  return { isSuccess: false, error: reportTxError(ae || 'Unknown error', txHash) };
}

/** The {code, message} object a pushed failure's text holds, or the error itself. */
export function parseStreamTxError(error: unknown): unknown {
  const text = error instanceof Error ? error.message : memberOf(error, 'message');
  let parsed: unknown;
  try {
    parsed = JSON.parse(typeof text === 'string' ? text : '{}');
  } catch {
    reportError(new Error('Unknown websocket error'), { error: String(error) });
    return error;
  }
  if (parsed && typeof parsed === 'object' && 'code' in parsed && 'message' in parsed) return parsed;
  return error;
}

/** The pushed failure as a coded error when it names a code, else the error as judged. */
export function streamTxError(error: Error): Error {
  if (error instanceof CodedError) return error;
  const parsed = parseStreamTxError(error);
  if (parsed === error) return error;
  return new CodedError(String(memberOf(parsed, 'message')), Number(memberOf(parsed, 'code')));
}
