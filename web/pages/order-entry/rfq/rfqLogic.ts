// Request-for-quote rules: intents from records, response counts, quote status and the checks.
import type { Rfq, RfqMetadata } from '../../../api/models';
import type { OperationParams } from '../../../api/operations/apiGroups';
import { toScaledDecimalString } from '../../../trading/orderModel/scaledInteger';

export interface RfqIntent {
  rfqId?: string;
  marketId: number;
  isShort: boolean;
  baseAmount?: string;
  quoteAmount?: string;
  createdAt: number;
  requestedEstPrice: number;
  requestedMarkPrice: number;
  requestedMaxSlippage: number;
  requestedSlippage: number;
  requestedWorstPrice: number;
  /** The exchange's status once known. */
  status?: string;
}

/** An intent as the exchange lists it, its amounts and prices already numbers. */
export type RfqRecord = Rfq;

export interface RfqMarket {
  market_id: number;
  size_decimals: number;
  supported_quote_decimals?: number;
}

export interface RfqResponseCounts {
  acknowledged: number;
  approved: number;
  declined: number;
  status: string;
}

export type QuoteStatus = null | 'loading' | 'ready' | 'partialLiquidity' | 'noOffers';

const quoteDecimals = (m: RfqMarket) => m.supported_quote_decimals ?? 6;

export function responseCounts(record: Pick<RfqRecord, 'responses' | 'status'>): RfqResponseCounts {
  const counts = { acknowledged: 0, approved: 0, declined: 0, status: record.status };
  for (const r of record.responses ?? []) {
    if (r.status === 'acknowledged') counts.acknowledged++;
    else if (r.status === 'liquidity_provided') {
      counts.acknowledged++;
      counts.approved++;
    } else if (r.status === 'not_interested') counts.declined++;
  }
  return counts;
}

export function quoteStatus(intent: RfqIntent | null, counts: RfqResponseCounts | null, enoughLiquidity: boolean): QuoteStatus {
  if (!intent) return null;
  const approved = (counts?.approved ?? 0) > 0;
  const closed = (counts?.status ?? intent.status) === 'closed';
  if (approved && enoughLiquidity) return closed ? 'ready' : 'loading';
  if (approved) return 'partialLiquidity';
  return closed ? 'noOffers' : 'loading';
}

export const canExecute = (intent: RfqIntent | null, enoughLiquidity: boolean, status: QuoteStatus) =>
  !!intent?.rfqId && (enoughLiquidity || status === 'partialLiquidity');

/** The book side the order takes (bids for a sell) holds at least the intent's base amount. */
export function hasEnoughLiquidity(intent: RfqIntent | null, levels: readonly { size: number }[], base: number): boolean {
  if (!intent) return false;
  return levels.reduce((s, l) => s + l.size, 0) >= base;
}

const OI_LIMIT_CEILING = 2 ** 56;

/** True when the order would push the market's open interest past half its limit. */
export function openInterestExceeded(p: {
  size: number;
  isShort: boolean;
  signedPosition: number;
  markPrice: number;
  openInterest: number | undefined;
  openInterestLimitRaw: number | undefined;
}): boolean {
  const raw = p.openInterestLimitRaw;
  if (!p.size || !p.markPrice || p.openInterest === undefined || !raw || raw >= OI_LIMIT_CEILING) return false;
  const limit = raw / 1e6;
  const after = p.signedPosition + (p.isShort ? -p.size : p.size);
  const increase = Math.max(0, Math.abs(after) - Math.abs(p.signedPosition)) * p.markPrice;
  return (p.openInterest + increase) * 2 > limit;
}

const metaNumber = (m: RfqRecord['metadata'] | undefined, key: keyof RfqMetadata) => {
  const value = m?.[key];
  return value !== undefined && Number.isFinite(value) ? value : 0;
};

export function intentFromRecord(r: RfqRecord, market: RfqMarket): RfqIntent {
  const base = r.base_amount;
  const quote = r.quote_amount;
  return {
    rfqId: String(r.id),
    marketId: r.market_index,
    isShort: r.direction === 0,
    baseAmount: base > 0 ? String(base / 10 ** market.size_decimals) : undefined,
    quoteAmount: quote > 0 ? String(quote / 10 ** quoteDecimals(market)) : undefined,
    createdAt: r.created_at || 0,
    requestedEstPrice: metaNumber(r.metadata, 'requested_est_price'),
    requestedMarkPrice: metaNumber(r.metadata, 'mark_price'),
    requestedMaxSlippage: metaNumber(r.metadata, 'requested_max_slippage'),
    requestedSlippage: metaNumber(r.metadata, 'requested_slippage'),
    requestedWorstPrice: metaNumber(r.metadata, 'worst_price'),
    status: r.status,
  };
}

/** The newest open intent of the market, unless it is the one being closed. */
export function serverIntent(
  records: readonly RfqRecord[],
  marketId: number,
  closingRfqId: string | null,
  market: RfqMarket | undefined,
): RfqIntent | null {
  if (!market) return null;
  const mine = records.filter((r) => r.market_index === marketId && r.status === 'opened' && String(r.id) !== closingRfqId);
  if (!mine.length) return null;
  const newest = mine.reduce((a, b) => (b.created_at > a.created_at ? b : a));
  return intentFromRecord(newest, market);
}

export function createRequest(intent: RfqIntent, market: RfqMarket) {
  const body: OperationParams<'rfqCreate'> = { market_index: intent.marketId, direction: intent.isShort ? 0 : 1 };
  if (intent.baseAmount) body.base_amount = toScaledDecimalString(intent.baseAmount, market.size_decimals) ?? '0';
  else if (intent.quoteAmount) body.quote_amount = toScaledDecimalString(intent.quoteAmount, quoteDecimals(market)) ?? '0';
  body.metadata = JSON.stringify({
    requested_est_price: String(intent.requestedEstPrice),
    mark_price: String(intent.requestedMarkPrice),
    requested_max_slippage: String(intent.requestedMaxSlippage),
    requested_slippage: String(intent.requestedSlippage),
    worst_price: String(intent.requestedWorstPrice),
  });
  return body;
}

/** The returned record goes first in the open-intents list, replacing any entry with its id. */
export function withCreated(list: { code?: number; rfqs?: RfqRecord[] } | undefined, record: RfqRecord) {
  const rest = (list?.rfqs ?? []).filter((r) => String(r.id) !== String(record.id));
  return { ...(list ?? { code: 0 }), rfqs: [record, ...rest] };
}

export function requestButtonText(p: { size: number; canExecute: boolean; intent: RfqIntent | null; status: QuoteStatus }): string {
  if (!p.size) return 'enter_amount';
  if (p.canExecute) return 'rfq_execute_cta';
  if (p.intent) {
    if (p.status === 'ready') return 'rfq_quotes_ready_description';
    if (p.status === 'noOffers') return 'no_offers';
    if (p.status === 'partialLiquidity') return 'partial_liquidity';
    return 'rfq_fetching_quotes_cta';
  }
  return 'rfq_cta_title';
}

/** The status text of the comparison: a loading intent with an approval already reads as ready. */
export function statusText(status: QuoteStatus, approved: number): { key: string; tone: 'green' | 'orange' | 'red' } | null {
  if (status === 'ready' || (status === 'loading' && approved > 0)) return { key: 'rfq_quotes_ready_description', tone: 'green' };
  if (status === 'loading') return { key: 'rfq_fetching_quotes_description', tone: 'orange' };
  if (status === 'noOffers') return { key: 'no_offers', tone: 'red' };
  if (status === 'partialLiquidity') return { key: 'partial_liquidity', tone: 'orange' };
  return null;
}
