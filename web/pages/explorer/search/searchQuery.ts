// What a typed search sends and where a result leads. Everything that reaches a route is
// checked first: numbers are digits, hashes are hex, accounts are an index or an address.
import { getAddress, isAddress } from 'viem';
import type { ExplorerSearchResult } from '../../../api/explorer';

const HEX_ADDRESS = /^(0x)?[0-9a-fA-F]{40}$/;
const DIGITS = /^\d{1,19}$/;
const HASH = /^(0x)?[0-9a-fA-F]{16,128}$/;

const ICAP = /^XE\d{2}[0-9A-Z]{30,31}$/;

/** The address an ICAP text ("XE", two check digits, 30 or 31 base-36 characters) names, when its IBAN check holds. */
function icapAddress(text: string): string | null {
  const upper = text.toUpperCase();
  if (!ICAP.test(upper)) return null;
  // IBAN check: the first four characters go to the end, letters count as 10 to 35, the number mod 97 is 1.
  let rest = 0;
  for (const ch of upper.slice(4) + upper.slice(0, 4)) {
    const digit = parseInt(ch, 36);
    rest = (rest * (digit < 10 ? 10 : 100) + digit) % 97;
  }
  if (rest !== 1) return null;
  let value = 0n;
  for (const ch of upper.slice(4)) value = value * 36n + BigInt(parseInt(ch, 36));
  const hex = value.toString(16);
  return hex.length > 40 ? null : getAddress(`0x${hex.padStart(40, '0')}`);
}

/**
 * The EIP-55 form of an address typed with or without "0x" (all lower, all upper, or mixed
 * with a correct checksum) or in its ICAP form; null for anything else.
 */
export function checksummedAddress(text: string): string | null {
  if (!HEX_ADDRESS.test(text)) return icapAddress(text);
  const prefixed = text.startsWith('0x') ? text : `0x${text}`;
  const digits = prefixed.slice(2);
  const uniform = digits === digits.toLowerCase() || digits === digits.toUpperCase();
  if (!uniform && !isAddress(prefixed, { strict: true })) return null;
  return getAddress(prefixed.toLowerCase());
}

export interface SearchQuery {
  /** The text sent to the service. */
  q: string;
  /** Set when the text is an address: its checksummed form. */
  address: string | null;
}

/** Null when nothing but blanks was typed. A mistyped mixed-case address is sent in its checksummed lower-case form. */
export function toSearchQuery(typed: string): SearchQuery | null {
  const text = typed.trim();
  if (!text) return null;
  if (HEX_ADDRESS.test(text)) {
    const address = checksummedAddress(text) ?? getAddress(`0x${text.replace(/^0x/, '').toLowerCase()}`);
    return { q: address, address };
  }
  const icap = icapAddress(text);
  if (icap) return { q: icap, address: icap };
  return { q: text, address: null };
}

const numberRoute = (base: string, value: unknown) =>
  value !== undefined && value !== null && DIGITS.test(String(value)) ? `/explorer/${base}/${String(value)}` : null;

/** The page of an account key: an index or an address, nothing else. */
function accountRoute(key: string): string | null {
  if (DIGITS.test(key)) return `/explorer/accounts/${key}`;
  const address = checksummedAddress(key);
  return address ? `/explorer/accounts/${address}` : null;
}

function logRoute(hash: unknown): string | null {
  return typeof hash === 'string' && HASH.test(hash) ? `/explorer/logs/${hash}` : null;
}

/** Where one result leads, tried in order: block, batch, account (or any result of an address), log. */
export function routeOfResult(result: ExplorerSearchResult, query: SearchQuery): string | null {
  if (result.type === 'block' && result.block) return numberRoute('blocks', result.block.block_number);
  if (result.type === 'batch' && result.batch) return numberRoute('batches', result.batch.batch_number);
  if (result.type === 'account' || query.address) return accountRoute(query.address ?? query.q);
  if (result.type === 'log' && result.log) return logRoute(result.log.hash);
  return null;
}

/** The text after "Block: ", "Batch: " and so on in the result list; empty when the record is missing. */
export function resultValue(result: ExplorerSearchResult, query: SearchQuery): string {
  switch (result.type) {
    case 'block':
      return result.block ? String(result.block.block_number ?? '') : '';
    case 'batch':
      return result.batch ? String(result.batch.batch_number ?? '') : '';
    case 'account':
      return query.address ?? query.q;
    case 'log':
      return result.log?.hash ?? '';
    default:
      return '';
  }
}

/** A row click: an account row always opens its account; others follow their record. */
export function routeOfRow(result: ExplorerSearchResult, query: SearchQuery): string | null {
  if (result.type === 'account') return accountRoute(query.address ?? query.q);
  if (result.type === 'block' || result.type === 'batch' || result.type === 'log')
    return routeOfResult(result, { ...query, address: null });
  return null;
}
