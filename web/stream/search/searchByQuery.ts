// Ranks markets and tokens against a search text: symbol first, then token name, then description.
import Fuse from 'fuse.js';
import { useAppStore } from '../../core/store';
import type { ExchangeRecord } from '../../core/store/types';
import { selectDescriptionKeys, selectTokenNames } from '../../core/selectors/tokenSelectors';

export type Translate = (key: string) => string;
export interface TokenTables {
  names: Record<string, string>;
  descriptionKeys: Record<string, string>;
}

const NO_MATCH = Number.MAX_SAFE_INTEGER;
const normalize = (text: string) => text.toLowerCase().replace(/[^a-z0-9]/g, '');

/** Token names and description keys by symbol of a token list. */
export function tokenTables(tokens: readonly ExchangeRecord[]): TokenTables {
  const out: TokenTables = { names: {}, descriptionKeys: {} };
  for (const t of tokens) {
    const symbol = String(t.symbol);
    if (typeof t.name === 'string') out.names[symbol] = t.name;
    if (typeof t.description_key === 'string') out.descriptionKeys[symbol] = t.description_key;
  }
  return out;
}

function storeTables(): TokenTables {
  const s = useAppStore.getState();
  return { names: selectTokenNames(s), descriptionKeys: selectDescriptionKeys(s) };
}

function symbolVariants(symbol: string): string[] {
  const trimmed = symbol.trim();
  const variants = [trimmed];
  const cut = trimmed.search(/[/_-]/);
  if (cut >= 0 && trimmed.slice(0, cut) !== trimmed) variants.push(trimmed.slice(0, cut));
  const quote = ['USDC', 'USD', 'USDT'].find((q) => trimmed.endsWith(q));
  if (quote && trimmed.length > quote.length) variants.push(trimmed.slice(0, -quote.length));
  return variants;
}

function describe(symbol: string, t: Translate, tt: TokenTables) {
  const variants = symbolVariants(symbol);
  const nameOf = variants.find((v) => Object.hasOwn(tt.names, v));
  const descOf = variants.find((v) => Object.hasOwn(tt.descriptionKeys, v));
  return {
    name: nameOf !== undefined ? tt.names[nameOf] : '',
    description: descOf !== undefined ? t(tt.descriptionKeys[descOf]) : '',
  };
}

function rank(q: string, symbol: string, name: string, description: string): number {
  const s = normalize(symbol);
  const n = normalize(name);
  const d = normalize(description);
  if (q.length <= 2) {
    if (s.startsWith(q)) return 0;
    if (s.includes(q)) return 1;
    if (n.startsWith(q)) return 2;
    if (n.includes(q)) return 3;
    if (q.length === 2) {
      if (d.startsWith(q)) return 4;
      if (d.includes(q)) return 5;
    }
    return NO_MATCH;
  }
  if (s.includes(q)) return 0;
  if (n.includes(q)) return 1;
  if (d.includes(q)) return 2;
  return NO_MATCH;
}

export function getSearchMatchRank(symbol: string, query: string, t: Translate, tt: TokenTables = storeTables()): number {
  const q = normalize(query.trim());
  if (!q) return 0;
  const { name, description } = describe(symbol, t, tt);
  return rank(q, symbol, name, description);
}

export function searchByQuery<T>(
  entries: readonly T[],
  query: string,
  t: Translate,
  symbolOf: (entry: T) => string,
  tt: TokenTables = storeTables(),
): T[] {
  const q = normalize(query.trim());
  if (!q) return [...entries];
  const described = entries.map((entry) => {
    const symbol = symbolOf(entry);
    const { name, description } = describe(symbol, t, tt);
    return { entry, symbol, name, description, rank: rank(q, symbol, name, description) };
  });
  const matches = described.filter((d) => d.rank !== NO_MATCH);
  if (matches.length > 0) {
    const short = q.length <= 2;
    return matches.sort((a, b) => a.rank - b.rank || (short ? a.symbol.localeCompare(b.symbol) : 0)).map((d) => d.entry);
  }
  if (q.length <= 1) return [];
  const fuse = new Fuse(described, {
    keys: [
      { name: 'symbol', weight: 0.6 },
      { name: 'name', weight: 0.3 },
      { name: 'description', weight: 0.1 },
    ],
    threshold: 0.3,
    distance: 80,
    ignoreLocation: true,
    minMatchCharLength: 2,
    shouldSort: true,
  });
  return fuse.search(query.trim()).map((hit) => hit.item.entry);
}
