// Copies an answer into its model field by field: listed fields only, scalars unchanged,
// nested records by their own model; a missing required list or map fails the call, a list or
// map element that cannot be read drops out.
import { PUBDATA_MEMBERS } from './pubdataSchema';

interface NestedField {
  model: string;
  list?: true;
  map?: true;
  required?: true;
  /** Absent when null, not just when missing. */
  dropNull?: true;
}
type FieldSpec = readonly [name: string, nested?: NestedField];
export type ModelSchema = readonly FieldSpec[];

const nested = (model: string, extra: Omit<NestedField, 'model'> = {}): NestedField => ({ model, ...extra });
const listOf = (model: string, extra: Omit<NestedField, 'model' | 'list'> = {}) => nested(model, { list: true, ...extra });
const details = ['batch_details', nested('ExplorerBatchDetails')] as const;
const logFields: ModelSchema = [['hash'], ['pubdata', nested('ExplorerPubdata')], ['pubdata_type'], ['status'], ['time'], ['tx_type']];
const optional = (model: string, list = false) => nested(model, list ? { list: true, dropNull: true } : { dropNull: true });

const MODELS: Record<string, ModelSchema> = {
  ExplorerTotals: [['accounts'], ['batches'], ['blocks'], ['txs']],
  ExplorerBatchSummary: [details, ['batch_number'], ['batch_size'], ['batch_status'], ['updated_at']],
  ExplorerBlockListItem: [details, ['batch_status'], ['block_height'], ['block_size'], ['updated_at']],
  ExplorerBatchDetails: [['commit_tx_hash'], ['execute_tx_hash'], ['verify_tx_hash']],
  ExplorerStatusChange: [['batch_status'], ['hash'], ['updated_at']],
  ExplorerBlockSummary: [['block_number'], ['total_transactions'], ['updated_at']],
  ExplorerBatch: [
    details,
    ['batch_number'],
    ['blocks', listOf('ExplorerBlockSummary', { required: true })],
    ['status_changes', listOf('ExplorerStatusChange', { required: true })],
    ['updated_at'],
  ],
  ExplorerMarketState: [['index_price'], ['last_funding_rate'], ['market_index'], ['market_price'], ['open_interest']],
  ExplorerBlock: [
    details,
    ['batch_number'],
    ['batch_status'],
    ['batch_status_time'],
    ['block_number'],
    ['logs', listOf('ExplorerLog', { required: true })],
    ['markets', listOf('ExplorerMarketState', { required: true })],
    ['total_transactions'],
  ],
  ExplorerLog: logFields,
  ExplorerLogDetail: [['batch_number'], ['block_number'], ...logFields],
  ExplorerMarketLog: logFields.filter(([name]) => name !== 'status'),
  ExplorerMarket: [['market_index'], ['symbol']],
  ExplorerAsset: [['asset_id'], ['balance'], ['locked_balance'], ['symbol']],
  ExplorerAccountAssets: [['assets', nested('ExplorerAsset', { map: true, required: true })]],
  ExplorerPosition: [['entry_price'], ['market_index'], ['pnl'], ['side'], ['size']],
  ExplorerAccountPositions: [['positions', nested('ExplorerPosition', { map: true, required: true })]],
  ExplorerSearchResult: [
    ['account_assets', optional('ExplorerAccountAssets')],
    ['account_logs', optional('ExplorerLog', true)],
    ['account_positions', optional('ExplorerAccountPositions')],
    ['batch', optional('ExplorerBatch')],
    ['block', optional('ExplorerBlock')],
    ['log', optional('ExplorerLogDetail')],
    ['type'],
  ],
  ExplorerAssetAmount: [['asset_index'], ['moved_asset_amount']],
  ExplorerPubdata: Object.entries(PUBDATA_MEMBERS).map(([member, [model]]) => [member, nested(model)] as const),
  ...Object.fromEntries(Object.values(PUBDATA_MEMBERS)),
};

class ConversionError extends Error {
  override name = 'ConversionError' as const;
}

type Json = Record<string, unknown>;

/**
 * An element of a list or map that does not read as its model (not a record, a required member
 * missing, a record where a scalar belongs) is left out: one bad log must not empty a page of them.
 */
function readable(model: string, element: unknown): { ok: true; value: unknown } | { ok: false } {
  if (element === null || typeof element !== 'object' || Array.isArray(element)) return { ok: false };
  try {
    return { ok: true, value: convertModel(model, element) };
  } catch (error) {
    if (error instanceof ConversionError) return { ok: false };
    throw error;
  }
}

function convertElements(model: string, list: readonly unknown[]): unknown[] {
  return list.flatMap((element) => {
    const read = readable(model, element);
    return read.ok ? [read.value] : [];
  });
}

function convertNested(value: unknown, field: NestedField, at: string): unknown {
  if (field.list) {
    if (!Array.isArray(value)) throw new ConversionError(`${at} is not a list`);
    return convertElements(field.model, value);
  }
  if (field.map) {
    if (value === null || typeof value !== 'object') throw new ConversionError(`${at} is not a map`);
    return Object.fromEntries(
      Object.entries(value).flatMap(([key, element]) => {
        const read = readable(field.model, element);
        return read.ok ? [[key, read.value]] : [];
      }),
    );
  }
  return convertModel(field.model, value);
}

/** The model of `json`; null and undefined pass through unchanged. */
export function convertModel(model: string, json: unknown): unknown {
  if (json === null || json === undefined) return json;
  const schema = MODELS[model];
  if (!schema) throw new ConversionError(`unknown model ${model}`);
  if (typeof json !== 'object' || Array.isArray(json)) throw new ConversionError(`${model} is not a record`);
  const source = json as Json;
  const out: Json = {};
  for (const [name, field] of schema) {
    const value = source[name];
    if (!field) {
      if (value !== undefined) out[name] = value;
      continue;
    }
    if (value === undefined || (value === null && (field.required || field.dropNull))) {
      if (field.required) throw new ConversionError(`${model}.${name} is required`);
      continue;
    }
    out[name] = value === null ? null : convertNested(value, field, `${model}.${name}`);
  }
  return out;
}

/** A list answer: the body must be a JSON array; elements that do not read as the model are left out. */
export function convertList(model: string, json: unknown): unknown[] {
  if (!Array.isArray(json)) throw new ConversionError(`expected a list of ${model}`);
  return convertElements(model, json);
}
