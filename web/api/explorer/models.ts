// The explorer's answers under their JSON field names. Scalars arrive as the service
// sent them; the pages convert numbers and dates themselves.
import type { ExplorerBatchStatus, ExplorerPositionSide, ExplorerPubdataType, ExplorerSearchResultType, ExplorerTxType } from './values';
import type { PUBDATA_MEMBERS } from './pubdataSchema';

// A decimal is sent as text or as a number; the pages' queries read it as a number once.
type Decimal = string | number;
type Timestamp = string | number;

export interface ExplorerTotals {
  accounts?: number;
  batches?: number;
  blocks?: number;
  txs?: number;
}
export interface ExplorerBatchDetails {
  commit_tx_hash?: string;
  execute_tx_hash?: string;
  verify_tx_hash?: string;
}
export interface ExplorerBatchSummary {
  batch_details?: ExplorerBatchDetails | null;
  batch_number?: number;
  batch_size?: number;
  batch_status?: ExplorerBatchStatus | null;
  updated_at?: Timestamp;
}
export interface ExplorerBlockListItem {
  batch_details?: ExplorerBatchDetails | null;
  batch_status?: ExplorerBatchStatus | null;
  block_height?: number;
  block_size?: number;
  updated_at?: Timestamp;
}
interface ExplorerStatusChange {
  batch_status?: ExplorerBatchStatus | null;
  hash?: string;
  updated_at?: Timestamp;
}
interface ExplorerBlockSummary {
  block_number?: number;
  total_transactions?: number;
  updated_at?: Timestamp;
}
export interface ExplorerBatch {
  batch_details?: ExplorerBatchDetails | null;
  batch_number?: number;
  blocks: ExplorerBlockSummary[];
  status_changes: ExplorerStatusChange[];
  updated_at?: Timestamp;
}
export interface ExplorerMarketState {
  index_price?: Decimal;
  last_funding_rate?: Decimal;
  market_index?: number;
  market_price?: Decimal;
  open_interest?: Decimal;
}
export type ExplorerPubdata = { [Member in keyof typeof PUBDATA_MEMBERS]?: Record<string, unknown> | null };
export interface ExplorerMarketLog {
  hash?: string;
  pubdata?: ExplorerPubdata | null;
  pubdata_type?: ExplorerPubdataType;
  time?: Timestamp;
  tx_type?: ExplorerTxType;
}
export interface ExplorerLog extends ExplorerMarketLog {
  status?: ExplorerBatchStatus | null;
}
export interface ExplorerLogDetail extends ExplorerLog {
  batch_number?: number;
  block_number?: number;
}
export interface ExplorerBlock {
  batch_details?: ExplorerBatchDetails | null;
  batch_number?: number;
  batch_status?: ExplorerBatchStatus | null;
  batch_status_time?: Timestamp;
  block_number?: number;
  logs: ExplorerLog[];
  markets: ExplorerMarketState[];
  total_transactions?: number;
}
export interface ExplorerMarket {
  market_index?: number;
  symbol?: string;
}
export interface ExplorerAsset {
  asset_id?: number;
  balance?: Decimal;
  locked_balance?: Decimal;
  symbol?: string;
}
export interface ExplorerAccountAssets {
  assets: Record<string, ExplorerAsset>;
}
export interface ExplorerPosition {
  entry_price?: Decimal;
  market_index?: number;
  pnl?: Decimal;
  side?: ExplorerPositionSide;
  size?: Decimal;
}
export interface ExplorerAccountPositions {
  positions: Record<string, ExplorerPosition>;
}
export interface ExplorerSearchResult {
  account_assets?: ExplorerAccountAssets;
  account_logs?: ExplorerLog[];
  account_positions?: ExplorerAccountPositions;
  batch?: ExplorerBatch;
  block?: ExplorerBlock;
  log?: ExplorerLogDetail;
  type?: ExplorerSearchResultType;
}
