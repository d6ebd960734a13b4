// The bridge service's deposit records as the dialog shows them: order, Solana duplicates, the
// status a record reads as, and the ongoing-deposits summary. Pure: no store, no requests.
import Decimal from 'decimal.js';
import type { Bridge } from '../../../api/models';

export type BridgeRecord = Bridge;

export const SOLANA_CHAIN_ID = '101';
/** Below this a bridge deposit is not bridged (USDC). */
export const BRIDGE_MINIMUM_USDC = 5;
export const ARRIVED_DESCRIPTION = 'Deposit arrived to intent address';

const amountOf = (record: BridgeRecord) => {
  try {
    return new Decimal(record.amount || 0);
  } catch {
    return new Decimal(0);
  }
};

/**
 * Newest first; Solana records first, one per intent address and amount; a pending record that
 * already holds an amount reads as bridging.
 */
export function latestBridges(records: readonly BridgeRecord[]): BridgeRecord[] {
  const sorted = [...records].sort((a, b) => b.updated_at - a.updated_at);
  const seen = new Set<string>();
  const solana: BridgeRecord[] = [];
  const others: BridgeRecord[] = [];
  for (const record of sorted) {
    if (record.source_chain_id !== SOLANA_CHAIN_ID) {
      others.push(record);
      continue;
    }
    const key = `${record.intent_address}|${record.amount}`;
    if (seen.has(key)) continue;
    seen.add(key);
    solana.push(record);
  }
  return [...solana, ...others].map((record) =>
    record.status === 'pending' && amountOf(record).gt(0) ? { ...record, status: 'bridging', description: ARRIVED_DESCRIPTION } : record,
  );
}

const STATUS_KEYS: Record<string, string> = { pending: 'waiting_transfer', bridging: 'bridging', completed: 'completed' };

/** The message key of a known status; any other status is shown as the exchange wrote it. */
export const bridgeStatusText = (t: (key: string) => string, status: string) => (STATUS_KEYS[status] ? t(STATUS_KEYS[status]) : status);

export const isCompleted = (status: string) => status === 'completed';

/** Something arrived, but less than the minimum. */
export const belowBridgeMinimum = (record: BridgeRecord) => amountOf(record).gt(0) && amountOf(record).lt(BRIDGE_MINIMUM_USDC);

export const usdcAmountText = (record: BridgeRecord) => `${amountOf(record).toFixed(2)} USDC`;

export const hasAmount = (record: BridgeRecord) => amountOf(record).gt(0);

/** The intent request's amount: whole micro-USDC, half up; "0" without an amount. */
export function toMicroUsdc(amount?: string): string {
  if (!amount) return '0';
  return new Decimal(amount).mul(1_000_000).toDecimalPlaces(0, Decimal.ROUND_HALF_UP).toFixed(0);
}

export type SummaryDot = 'orange' | 'green';
const SUMMARY_LIST_LIMIT = 3;
const DOT_LIMIT = 10;

/**
 * The ongoing-deposits summary of the first step: nothing, the cards themselves (under three
 * entries), or a link with one dot per entry (the followed Ethereum deposit and the first ten records).
 */
export function ongoingSummary(
  records: readonly BridgeRecord[],
  followingL1: boolean,
): { kind: 'none' } | { kind: 'list' } | { kind: 'dots'; dots: SummaryDot[] } {
  const entries = records.length + (followingL1 ? 1 : 0);
  if (entries === 0) return { kind: 'none' };
  if (entries < SUMMARY_LIST_LIMIT) return { kind: 'list' };
  const dots: SummaryDot[] = followingL1 ? ['orange'] : [];
  for (const record of records.slice(0, DOT_LIMIT)) dots.push(isCompleted(record.status) ? 'green' : 'orange');
  return { kind: 'dots', dots };
}

/**
 * The record the address screen shows, from a list fetched after the screen opened: the one of the
 * intent address the dialog asked for, else the first of the chosen chain. An older intent of the
 * same chain never stands in for the new one, not even once it receives funds and sorts first.
 */
export function recordForAddressScreen(
  records: readonly BridgeRecord[] | undefined,
  fetchedAt: number,
  openedAt: number,
  chainId: number | undefined,
  intentAddress?: string,
) {
  if (!records || fetchedAt <= openedAt) return { loading: true as const };
  const ofChain = records.filter((r) => r.source_chain_id === String(chainId));
  return { loading: false as const, record: intentAddress ? ofChain.find((r) => r.intent_address === intentAddress) : ofChain[0] };
}
