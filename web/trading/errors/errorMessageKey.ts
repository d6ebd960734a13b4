import { apiErrorKeys } from './apiErrorKeys';

const FAT_FINGER_ERROR = 'order price flagged as an accidental price';
const LIMIT_PRICE_FAR_ERROR = 'limit order price is too far from the mark price';
const SL_TP_PRICE_FAR_ERROR = 'SL/TP order price is too far from the trigger price';
const MINIMUM_BASE_AMOUNT_VALIDATION_ERROR = 'BaseAmount should not be less than 1';
const NO_EXPORT_DATA_ERROR = 'no export data found for the given parameters';

const DEFAULT_ERROR_KEY = 'errors_generic_try_again';
const INVALID_PARAM_CODE = 20001;
const INVALID_PARAM_KEY = 'api_errors.invalid_param_';

/** Server messages matched exactly, before any code. */
const MESSAGE_KEYS: Readonly<Record<string, string>> = {
  [FAT_FINGER_ERROR]: 'errors_fat_finger',
  [LIMIT_PRICE_FAR_ERROR]: 'errors_limit_fat_finger',
  [SL_TP_PRICE_FAR_ERROR]: 'errors_sltp_fat_finger',
  [MINIMUM_BASE_AMOUNT_VALIDATION_ERROR]: 'api_errors.minimum_base_amount',
  [NO_EXPORT_DATA_ERROR]: 'api_errors.no_export_data',
};

/** Tested in order against the message of an invalid-parameter error. */
const INVALID_PARAM_MESSAGES: readonly [string, string][] = [
  ['risky address', 'referral_risky_address'],
  ['expired token', 'api_errors.validation.auth_expired_token'],
  ['Tx expiration should be set less', 'api_errors.validation.tx_expiration_should_be_less'],
  ['invalid deadline', 'api_errors.validation.auth_invalid_deadline'],
];

const NESTED_CODE = /"code"\s*:\s*(\d+)/;

interface ErrorBody {
  code?: unknown;
  message?: unknown;
}

/** A REST client error: carries the failed response. */
interface ResponseErrorLike {
  name: string;
  response: { json(): Promise<unknown>; clone?(): { json(): Promise<unknown> }; bodyUsed?: boolean };
}

function isResponseError(error: unknown): error is ResponseErrorLike {
  const e = error as Partial<ResponseErrorLike> | null;
  return !!e && typeof e === 'object' && e.name === 'ResponseError' && typeof e.response?.json === 'function';
}

function readBody(error: ResponseErrorLike): Promise<unknown> {
  const { response } = error;
  return !response.bodyUsed && typeof response.clone === 'function' ? response.clone().json() : response.json();
}

/** The JSON body of a REST error; anything else is logged and thrown again. */
export async function readErrorBody(error: unknown): Promise<ErrorBody> {
  if (isResponseError(error)) {
    const body = await readBody(error);
    if (body && typeof body === 'object') return body;
  }
  console.error('Unknown codegen error', error);
  throw error;
}

function keyFromBody(body: ErrorBody): string | undefined {
  const message = typeof body.message === 'string' ? body.message : undefined;
  if (message !== undefined && MESSAGE_KEYS[message]) return MESSAGE_KEYS[message];
  const code = Number(body.code);
  if (code === INVALID_PARAM_CODE) {
    if (!message) return INVALID_PARAM_KEY;
    for (const [needle, key] of INVALID_PARAM_MESSAGES) if (message.includes(needle)) return key;
    const nested = NESTED_CODE.exec(message);
    if (nested) return keyFromBody({ code: Number(nested[1]) }) ?? INVALID_PARAM_KEY;
    return INVALID_PARAM_KEY;
  }
  return apiErrorKeys[code];
}

/** The text key explaining a failure. Never fails: unknown errors end in the fallback or the default. */
export async function getErrorMessageKey(error: unknown, fallback?: string): Promise<string> {
  if (!error) return fallback ?? DEFAULT_ERROR_KEY;
  if (isResponseError(error)) {
    let body: unknown;
    try {
      body = await readBody(error);
    } catch {
      return fallback ?? DEFAULT_ERROR_KEY;
    }
    if (!body || typeof body !== 'object') return fallback ?? DEFAULT_ERROR_KEY;
    return keyFromBody(body) ?? DEFAULT_ERROR_KEY;
  }
  if (typeof error === 'object') return keyFromBody(error) ?? fallback ?? DEFAULT_ERROR_KEY;
  return fallback ?? DEFAULT_ERROR_KEY;
}
