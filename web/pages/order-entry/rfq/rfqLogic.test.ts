import { describe, expect, it } from 'vitest';
import {
  canExecute,
  createRequest,
  hasEnoughLiquidity,
  intentFromRecord,
  openInterestExceeded,
  quoteStatus,
  requestButtonText,
  responseCounts,
  serverIntent,
  statusText,
  withCreated,
  type RfqIntent,
  type RfqRecord,
} from './rfqLogic';

const market = { market_id: 0, size_decimals: 4, supported_quote_decimals: 6 };
const intent = (over: Partial<RfqIntent> = {}): RfqIntent => ({
  rfqId: '7',
  marketId: 0,
  isShort: true,
  baseAmount: '2.5',
  createdAt: 1,
  requestedEstPrice: 100,
  requestedMarkPrice: 100,
  requestedMaxSlippage: 1,
  requestedSlippage: 0.1,
  requestedWorstPrice: 99,
  ...over,
});
const record = (over: Partial<RfqRecord> = {}): RfqRecord => ({
  id: 7,
  account_index: 1,
  market_index: 0,
  direction: 0,
  base_amount: 25000,
  quote_amount: 0,
  status: 'opened',
  metadata: null,
  responses: [],
  created_at: 10,
  updated_at: 10,
  ...over,
});

describe('request for quote: create and records', () => {
  it('a sell of 2.5 at 4 size decimals sends direction 0 and base_amount "25000"', () => {
    const body = createRequest(intent({ rfqId: undefined }), market);
    expect(body).toMatchObject({ market_index: 0, direction: 0, base_amount: '25000' });
    expect(body).not.toHaveProperty('quote_amount');
    expect(JSON.parse(String(body.metadata))).toEqual({
      requested_est_price: '100',
      mark_price: '100',
      requested_max_slippage: '1',
      requested_slippage: '0.1',
      worst_price: '99',
    });
  });
  it('a quote-typed buy scales by the quote decimals', () => {
    expect(createRequest(intent({ isShort: false, baseAmount: undefined, quoteAmount: '250.5' }), market)).toMatchObject({
      direction: 1,
      quote_amount: '250500000',
    });
  });
  it('record to intent unscales and reads the metadata, a missing or unreadable figure as 0', () => {
    const metadata = { requested_est_price: 101, mark_price: 100.5, requested_max_slippage: NaN } as RfqRecord['metadata'];
    const i = intentFromRecord(record({ metadata }), market);
    expect(i).toMatchObject({
      rfqId: '7',
      isShort: true,
      baseAmount: '2.5',
      quoteAmount: undefined,
      requestedEstPrice: 101,
      requestedMarkPrice: 100.5,
      requestedMaxSlippage: 0,
      requestedWorstPrice: 0,
    });
  });
  it('server intent: newest open of the market, ignoring the one being closed', () => {
    const list = [record({ id: 1, created_at: 5 }), record({ id: 2, created_at: 9 }), record({ id: 3, created_at: 20, market_index: 1 })];
    expect(serverIntent(list, 0, null, market)?.rfqId).toBe('2');
    expect(serverIntent(list, 0, '2', market)?.rfqId).toBe('1');
    expect(serverIntent([], 0, null, market)).toBeNull();
  });
  it('a created record goes first, replacing its older copy', () => {
    expect(
      withCreated({ code: 0, rfqs: [record({ id: 7, status: 'x' }), record({ id: 8 })] }, record()).rfqs.map((r) => `${r.id}:${r.status}`),
    ).toEqual(['7:opened', '8:opened']);
    expect(withCreated(undefined, record())).toMatchObject({ code: 0, rfqs: [{ id: 7 }] });
  });
});

describe('request for quote: responses and status', () => {
  const responses = (...s: string[]) => s.map((status, i) => ({ account_index: i, status, responded_at: 0, updated_at: 0 }));
  it('counts: provided counts as acknowledged and approved', () => {
    expect(
      responseCounts({
        status: 'opened',
        responses: responses('acknowledged', 'liquidity_provided', 'liquidity_provided', 'not_interested'),
      }),
    ).toEqual({
      acknowledged: 3,
      approved: 2,
      declined: 1,
      status: 'opened',
    });
  });
  it.each([
    ['closed', 1, true, 'ready'],
    ['closed', 1, false, 'partialLiquidity'],
    ['closed', 0, true, 'noOffers'],
    ['opened', 2, true, 'loading'],
    ['opened', 2, false, 'partialLiquidity'],
    ['opened', 0, true, 'loading'],
  ])('%s with %s approvals, liquidity %s -> %s', (status, approved, enough, want) => {
    expect(quoteStatus(intent(), { acknowledged: approved, approved, declined: 0, status }, enough)).toBe(want);
  });
  it('two provided responses, still open, enough bids: loading but "quotes ready" and Execute', () => {
    const counts = responseCounts({ status: 'opened', responses: responses('liquidity_provided', 'liquidity_provided') });
    const enough = hasEnoughLiquidity(intent(), [{ size: 2 }, { size: 1 }], 2.5);
    const status = quoteStatus(intent(), counts, enough);
    expect(status).toBe('loading');
    expect(statusText(status, counts.approved)).toEqual({ key: 'rfq_quotes_ready_description', tone: 'green' });
    const exec = canExecute(intent(), enough, status);
    expect(requestButtonText({ size: 2.5, canExecute: exec, intent: intent(), status })).toBe('rfq_execute_cta');
  });
  it('closed without approvals: No Offers, cannot execute; no intent: null status', () => {
    const status = quoteStatus(intent(), { acknowledged: 0, approved: 0, declined: 2, status: 'closed' }, true);
    expect(status).toBe('noOffers');
    expect(canExecute(intent(), false, status)).toBe(false);
    expect(requestButtonText({ size: 1, canExecute: false, intent: intent(), status })).toBe('no_offers');
    expect(quoteStatus(null, null, true)).toBeNull();
    expect(requestButtonText({ size: 1, canExecute: false, intent: null, status: null })).toBe('rfq_cta_title');
    expect(requestButtonText({ size: 0, canExecute: true, intent: null, status: null })).toBe('enter_amount');
  });
  it('an intent without an id cannot execute yet', () => expect(canExecute(intent({ rfqId: undefined }), true, 'loading')).toBe(false));
});

describe('request for quote: open-interest check', () => {
  const base = { size: 10, isShort: false, signedPosition: 0, markPrice: 100, openInterest: 4000, openInterestLimitRaw: 10_000 * 1e6 };
  it.each([
    ['below half the limit', {}, false],
    ['past half the limit', { openInterest: 4100 }, true],
    ['a sell that shrinks a long adds nothing', { isShort: true, signedPosition: 10, openInterest: 4999 }, false],
    ['a sell that flips a long adds only the excess', { isShort: true, size: 15, signedPosition: 10, openInterest: 4500 }, false],
    ['limit missing', { openInterestLimitRaw: undefined, openInterest: 1e9 }, false],
    ['limit at 2^56 counts as none', { openInterestLimitRaw: 2 ** 56, openInterest: 1e9 }, false],
  ])('%s', (_, over, want) => expect(openInterestExceeded({ ...base, ...over })).toBe(want));
});
