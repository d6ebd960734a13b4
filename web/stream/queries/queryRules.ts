// Retry and refresh rules shared by the polled queries.
import { getErrorStatus } from '../../core/format/errorStatus';
import type { Query } from '@tanstack/react-query';
import { readErrorBody } from '../../api/runtime/errors';
import { CodedError } from '../../trading/orderModel/enums';

const ACCOUNT_RETRY_MS = 5_000;
export const PNL_REFRESH_MS = 300_000;
export const PNL_STALE_MS = 1_000_000;
export const FAST_BRIDGE_REFRESH_MS = 10_000;
export const GEO_REFRESH_MS = 30_000;
export const MAX_UINT48 = 281_474_976_710_655;
export const GEO_RESTRICTED_CODE = 20558;

/** The HTTP status of a refused call, or nothing for other failures. */
export const httpStatusOf = getErrorStatus;

/** Every 5 s while the last try failed with anything but a 400 answer; otherwise not at all. */
export function retryUnlessBadRequest(query: Pick<Query, 'state'>): number | false {
  return query.state.status === 'error' && httpStatusOf(query.state.error) !== 400 ? ACCOUNT_RETRY_MS : false;
}

/** The exchange's coded refusal as a CodedError; other failures pass unchanged. */
export async function toCodedError(error: unknown): Promise<unknown> {
  try {
    const body = await readErrorBody(error);
    return new CodedError(body.message ?? '', body.code);
  } catch {
    return error;
  }
}

/** Retried while fewer than 8 failures, never for the given codes. */
export const retryExceptCodes =
  (codes: readonly number[]) =>
  (failureCount: number, error: unknown): boolean =>
    failureCount < 8 && !(error instanceof CodedError && codes.includes(error.code));
