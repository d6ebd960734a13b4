// The bridge service's operations, at the address the deployment sets (the exchange itself
// without one), and how its refusals read: Solana under load, and a service that is down.
import { ApiConfiguration } from '../../../api/runtime/configuration';
import { getErrorStatus } from '../../../core/format/errorStatus';
import { readErrorBody } from '../../../api/runtime/errors';
import { BridgeApi } from '../../../api/operations/apiGroups';
import { exchangeRequestMiddleware, exchangeResponseMiddleware } from '../../../api/setup/clients';
import { appSettings } from '../../../app/settings';
import { apiRegistry } from '../../../core/init/apiRegistry';
import { CodedError } from '../../../trading/orderModel/enums';
import { SOLANA_CHAIN_ID, type BridgeRecord } from './bridgeRecords';

export const SOLANA_HIGH_LOAD = 'solana_high_load';
const SOLANA_REFUSED_CODE = 403;
const SERVICE_UNAVAILABLE_CODE = 503;

let own: BridgeApi | undefined;
function bridgeApi(): BridgeApi {
  const origin = appSettings.bridgeServiceOrigin;
  if (!origin) return apiRegistry.bridgeApi;
  own ??= new BridgeApi(new ApiConfiguration({ basePath: origin, middleware: [exchangeRequestMiddleware, exchangeResponseMiddleware] }));
  return own;
}

/** A failure that says the service itself is not there: no answer at all, or a 5xx. */
export class BridgeUnavailableError extends CodedError {
  constructor(message: string, code: number) {
    super(message, code);
    this.name = 'BridgeUnavailableError';
  }
}

/** The refusal as a coded error; an unreadable body or no answer counts as the service being down. */
async function codedBridgeError(error: unknown): Promise<Error> {
  const status = getErrorStatus(error);
  let body: { code: number; message?: string } | undefined;
  try {
    body = await readErrorBody(error);
  } catch {
    body = undefined;
  }
  if (!body || typeof body.code !== 'number') {
    return new BridgeUnavailableError(error instanceof Error ? error.message : String(error), status ?? 0);
  }
  const message = body.message ?? `bridge service refused (${body.code})`;
  return (status ?? 0) >= 500 || body.code >= 500 ? new BridgeUnavailableError(message, body.code) : new CodedError(message, body.code);
}

export interface IntentRequest {
  from: string;
  /** Micro-USDC as an integer text. */
  amount: string;
  chainId: number;
  useExternalWallet: boolean;
}

export async function createIntentAddress(request: IntentRequest): Promise<string> {
  try {
    const answer = await bridgeApi().createIntentAddress({
      chain_id: String(request.chainId),
      from_addr: request.from,
      amount: request.amount,
      is_external_deposit: request.useExternalWallet,
    });
    return answer.intent_address;
  } catch (error) {
    const coded = await codedBridgeError(error);
    if (String(request.chainId) === SOLANA_CHAIN_ID && (coded as CodedError).code === SOLANA_REFUSED_CODE)
      throw new Error(SOLANA_HIGH_LOAD);
    throw coded;
  }
}

/** Only a 503 is tried again, three more times (the query library's back-off: 1, 2 and 4 s). */
export const retryIntent = (failures: number, error: unknown) =>
  failures < 3 && error instanceof CodedError && error.code === SERVICE_UNAVAILABLE_CODE;

export async function fetchBridges(l1Address: string): Promise<BridgeRecord[]> {
  try {
    return (await bridgeApi().bridges({ l1_address: l1Address })).bridges;
  } catch (error) {
    throw await codedBridgeError(error);
  }
}

/** Whether the next bridge is fast; null when the answer does not say. */
export async function fetchNextBridgeFast(l1Address: string): Promise<boolean | null> {
  try {
    const fast = (await bridgeApi().bridgesIsNextBridgeFast({ l1_address: l1Address })).is_next_bridge_fast;
    return typeof fast === 'boolean' ? fast : null;
  } catch (error) {
    throw await codedBridgeError(error);
  }
}
