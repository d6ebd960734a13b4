export const BATCH_SIZE_CLOSE_ALL = 50;
export const MAX_CLOSE_POSITIONS_STANDARD = 40;
export const MIN_POOL_TVL = 1000;
export const MIN_DEPOSIT_USD = 5;
export const DEFAULT_FAST_BRIDGE_LIMIT = 1_000_000;
export const ONE_MINUTE_MS = 60_000;
