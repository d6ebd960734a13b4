// The rows of a log's public data: which fields show, under which label, in which order,
// formatted how (a listed market's sizes and prices in its own decimals), and which open an account page. Data that does not read as the known
// records is handed back raw so the page can show it as such.
import { formatCurrency, formatMarketPrice, formatMarketValue, formatSize } from '../../../core/format/numberFormat';
import { Dec } from '../../../trading/decimal';
import { pathOf } from '../../../app/routes/routePath';
import { toExactDecimal } from '../../../trading/orderModel/scaledInteger';
import type { AssetRecord } from '../../../core/store/types';
import type { MarketScale } from '../../../trading/referenceData/types';
import type { ExplorerPubdata } from '../../../api/explorer';
import { ExplorerTxTypeValues } from '../../../api/explorer';
import { PUBDATA_MEMBERS } from '../../../api/explorer/pubdataSchema';
import { getAssetIndexOfPubdata } from './pubdataTypes';

const RELABELLED: Record<string, string> = {
  from_account_index: 'from',
  to_account_index: 'to',
  min_operator_share_rate: 'minimum_operator_share',
  account_index: 'account_index_raw',
  market_index: 'market',
  asset_index: 'asset',
  subAccount_index: 'sub_account_index',
};
const HIDDEN = new Set([
  'max_integrator_perps_maker_fee',
  'max_integrator_perps_taker_fee',
  'max_integrator_spot_maker_fee',
  'max_integrator_spot_taker_fee',
]);

// Every field of the records except the integrator limits, plus two relabelling targets.
const pubdataFieldLabels: Record<string, string> = (() => {
  const out: Record<string, string> = {};
  for (const [, fields] of Object.values(PUBDATA_MEMBERS))
    for (const [name] of fields) if (!HIDDEN.has(name)) out[name] = RELABELLED[name] ?? name;
  out.depositor_index = 'depositor_index';
  out.fee_account = 'fee_account';
  out.sub_account_index = 'sub_account_index';
  return out;
})();

const pubdataAccountFields = new Set([
  'from_account_index',
  'maker_account_index',
  'taker_account_index',
  'to_account_index',
  'account_index',
  'sub_account_index',
  'subAccount_index',
  'bankrupt_account_index',
  'l1_address',
  'deleverager_account_index',
  'fee_account_index',
  'public_pool_index',
]);

const RANKS: string[][] = [
  ['l1_address'],
  ['account_index', 'public_pool_index'],
  ['market_index'],
  ['asset_index'],
  ['base_asset_id'],
  ['size'],
  ['amount', 'usdc_amount'],
  ['accepted_amount'],
  ['price'],
  ['from_account_index', 'from_route_type'],
  ['to_account_index', 'to_route_type'],
  ['maker_account_index'],
  ['taker_account_index'],
  ['maker_fee', 'taker_fee', 'operator_fee', 'usdc_fee', 'liquidation_fee'],
  ['fee_account_index'],
];
const pubdataFieldRank = (field: string) => {
  const rank = RANKS.findIndex((names) => names.includes(field));
  return rank < 0 ? RANKS.length : rank;
};

const FEE_COLLECTOR_ACCOUNTS: ReadonlySet<number> = new Set([0, 675395]);

export interface PubdataContext {
  market?: MarketScale;
  assets: Readonly<Record<string | number, AssetRecord>>;
  txType?: string;
  t: (key: string) => string;
}

export interface PubdataRow {
  field: string;
  labelKey: string;
  value: string;
  /** The account page it opens, when it is an account field. */
  link?: string;
}

export type DecodedPubdata = { ok: true; rows: PubdataRow[] } | { ok: false; raw: string };

const asText = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : JSON.stringify(v));
const masked = (v: unknown) => typeof v === 'string' && v.includes('***');
const isScalar = (v: unknown) => v === null || ['string', 'number', 'boolean'].includes(typeof v);
const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * The rollup keeps sizes and prices as integers of the market's smallest units (500 is 0.05 ETH
 * at 4 size decimals); shown raw beside the symbol they read as a trade 10,000 times larger.
 * None for a value that is not a number.
 */
function fromChainUnits(value: unknown, decimals: number): number | null {
  const exact = typeof value === 'number' || (typeof value === 'string' && value.trim() !== '') ? toExactDecimal(value) : null;
  return exact && exact.isFinite() ? exact.div(Dec.pow(10, decimals)).toNumber() : null;
}

const feePercent = (v: unknown) => `${Number(v) / 10_000}%`;
const twoDecimalsDown = (n: number) =>
  new Intl.NumberFormat('en-US', {
    minimumFractionDigits: 2,
    maximumFractionDigits: 2,
    roundingMode: 'floor',
  }).format(n);

function shownValue(field: string, value: unknown, ctx: PubdataContext, assetIndex: number | undefined): string {
  if (masked(value)) return value as string;
  const unit = ctx.market?.symbol ?? (assetIndex !== undefined ? String(assetIndex) : undefined);
  switch (field) {
    case 'usdc_amount':
    case 'usdc_fee':
      return formatCurrency(Number(value));
    case 'accepted_amount':
      return ctx.market ? formatMarketValue(Number(value), ctx.market) : `${asText(value)} ${assetIndex ?? ''}`;
    case 'price': {
      if (!ctx.market) return formatCurrency(Number(value));
      const price = fromChainUnits(value, ctx.market.price_decimals);
      return price === null ? asText(value) : formatMarketPrice(price, ctx.market);
    }
    case 'size': {
      const size = ctx.market ? fromChainUnits(value, ctx.market.size_decimals) : null;
      const text = size === null ? asText(value) : formatSize(size, ctx.market!, false);
      return unit ? `${text} ${unit}` : text;
    }
    case 'market_index':
      return unit ?? '';
    case 'fee_account_index':
      return FEE_COLLECTOR_ACCOUNTS.has(Number(value)) ? ctx.t('quorlin_fee_collector') : asText(value);
    case 'is_taker_ask':
      return ctx.t(Number(value) !== 0 ? 'yes' : 'no');
    case 'asset_amounts': {
      if (!Array.isArray(value)) return '-';
      const parts = value
        .filter((e) => isRecord(e) && ctx.assets[Number(e.asset_index)])
        .map((e) => `${ctx.assets[Number(e.asset_index)].symbol}: ${twoDecimalsDown(Number(e.moved_asset_amount))}`);
      return parts.length ? parts.join(', ') : '-';
    }
    case 'maker_fee':
    case 'taker_fee':
    case 'operator_fee':
    case 'liquidation_fee':
      return feePercent(value);
    default:
      return asText(value);
  }
}

/** The rows of a log's public data, or the data itself when it is not made of the known records. */
export function decodePubdata(pubdata: ExplorerPubdata | null | undefined | unknown, ctx: PubdataContext): DecodedPubdata {
  if (pubdata === null || pubdata === undefined) return { ok: true, rows: [] };
  const raw = () => ({ ok: false as const, raw: JSON.stringify(pubdata) ?? String(pubdata) });
  if (!isRecord(pubdata)) return raw();
  const forcedBurn = ctx.txType === ExplorerTxTypeValues.TxType_L2forceBurnShares;
  const assetIndex = getAssetIndexOfPubdata(pubdata as ExplorerPubdata);
  const collected: (PubdataRow & { index: number })[] = [];
  for (const member of Object.keys(pubdata)) if (!(member in PUBDATA_MEMBERS)) return raw();
  for (const [member, [, fields]] of Object.entries(PUBDATA_MEMBERS)) {
    const record = pubdata[member];
    if (record === null || record === undefined) continue;
    if (!isRecord(record)) return raw();
    for (const [field] of fields) {
      if (!(field in record) || !(field in pubdataFieldLabels)) continue;
      const value = record[field];
      if (field !== 'asset_amounts' && !isScalar(value)) return raw();
      let labelKey = pubdataFieldLabels[field];
      if (forcedBurn && field === 'account_index') labelKey = 'depositor_index';
      if (forcedBurn && field === 'public_pool_index') labelKey = 'account_index_raw';
      if (field === 'fee_account_index' && FEE_COLLECTOR_ACCOUNTS.has(Number(value))) labelKey = 'fee_account';
      const link = pubdataAccountFields.has(field) && !masked(value) ? (pathOf('/explorer/accounts', value) ?? undefined) : undefined;
      collected.push({ field, labelKey, value: shownValue(field, value, ctx, assetIndex), link, index: collected.length });
    }
  }
  collected.sort((a, b) => pubdataFieldRank(a.field) - pubdataFieldRank(b.field) || a.index - b.index);
  return { ok: true, rows: collected.map(({ index: _index, ...row }) => row) };
}
