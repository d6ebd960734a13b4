// The vocabulary of logs: the text keys of each pubdata kind, the kinds a user can filter
// by, and the market and asset a log concerns.
import { ExplorerPubdataTypeValues, type ExplorerPubdata, type ExplorerPubdataType } from '../../../api/explorer';
import { PUBDATA_MEMBERS } from '../../../api/explorer/pubdataSchema';

type Kind = keyof typeof ExplorerPubdataTypeValues;

const snake = (kind: string) =>
  kind
    .replace(/([a-z0-9])([A-Z])/g, '$1_$2')
    .replace(/([A-Z])([A-Z][a-z])/g, '$1_$2')
    .toLowerCase();

const KINDS = Object.keys(ExplorerPubdataTypeValues) as Kind[];
const baseOf = (kind: string) => (kind.endsWith('V2') ? kind.slice(0, -2) : kind);

// Kinds whose list text is their base kind's while the detail text names the funding variant.
const LIST_AS_BASE: Partial<Record<Kind, string>> = {
  LiquidationTradeWithFunding: 'liquidation_trade',
  ExitPositionWithFunding: 'exit_position',
  DeleverageWithFunding: 'deleverage',
};

const keyOf = (kind: Kind) => snake(baseOf(kind));

export const pubdataTypeDetailTextKeys = Object.fromEntries(KINDS.map((k) => [k, keyOf(k)])) as Record<Kind, string>;
export const pubdataTypeTextKeys = Object.fromEntries(KINDS.map((k) => [k, LIST_AS_BASE[k] ?? keyOf(k)])) as Record<Kind, string>;

const V2_KINDS = new Set(KINDS.filter((k) => k.endsWith('V2')));
export const pubdataFilterKinds: Kind[] = KINDS.filter((k) => k !== 'Empty' && !V2_KINDS.has(k));

/** Each kind followed by its "V2" twin when it has one; duplicates keep their first place. */
export function withV2Variants(kinds: readonly string[]): string[] {
  const out: string[] = [];
  const add = (k: string) => !out.includes(k) && out.push(k);
  for (const k of kinds) {
    add(k);
    if (V2_KINDS.has(`${k}V2` as Kind)) add(`${k}V2`);
  }
  return out;
}

// Own entries only: a kind text from the service such as "toString" must not find an object member.
const ownKey = (table: Record<string, string>, kind: string) => (Object.hasOwn(table, kind) ? table[kind] : undefined);

/** The text of a kind in lists: "-" for no kind, nothing for one the table lacks. */
export function listTextKey(kind: ExplorerPubdataType | undefined): string | null {
  if (!kind) return null;
  return ownKey(pubdataTypeTextKeys, kind) ?? '';
}

/** The detail text key of a kind; none for a kind the table lacks. */
export const detailTextKey = (kind: ExplorerPubdataType | undefined): string | undefined =>
  kind ? ownKey(pubdataTypeDetailTextKeys, kind) : undefined;

const MEMBER_ORDER = Object.keys(PUBDATA_MEMBERS);

function firstField(pubdata: ExplorerPubdata | null | undefined, field: string): number | undefined {
  if (!pubdata || typeof pubdata !== 'object') return undefined;
  for (const member of MEMBER_ORDER) {
    const record = (pubdata as Record<string, unknown>)[member];
    if (record && typeof record === 'object' && field in record) {
      const value = Number((record as Record<string, unknown>)[field]);
      return Number.isFinite(value) ? value : undefined;
    }
  }
  return undefined;
}

export const getMarketIndexOfPubdata = (pubdata: ExplorerPubdata | null | undefined) => firstField(pubdata, 'market_index');
export const getAssetIndexOfPubdata = (pubdata: ExplorerPubdata | null | undefined) => firstField(pubdata, 'asset_index');

/** Lists show a log only when it names no market or one the client lists. */
export const isEnabledMarketLog = (pubdata: ExplorerPubdata | null | undefined, allowed: ReadonlySet<number>) => {
  const market = getMarketIndexOfPubdata(pubdata);
  return market === undefined || allowed.has(market);
};
