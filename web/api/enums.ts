// Texts that model fields carry and operation parameters take. Values outside a set pass through unchecked.

/** Status of DepositItem. */
export enum DepositItemStatus {
  Claimable = 'claimable',
}

/** Status of Lease. */
export enum LeaseStatus {
  WaitingFee = 'waiting_fee',
  Leased = 'leased',
  Expired = 'expired',
  Canceled = 'canceled',
}

/** Type of Liquidation. */
export enum LiquidationType {
  Partial = 'partial',
  Deleverage = 'deleverage',
}

/** Type of Order. */
export enum OrderTypeText {
  Limit = 'limit',
  Market = 'market',
  StopLoss = 'stop-loss',
  StopLossLimit = 'stop-loss-limit',
  TakeProfit = 'take-profit',
  TakeProfitLimit = 'take-profit-limit',
  Twap = 'twap',
  TwapSub = 'twap-sub',
  Liquidation = 'liquidation',
}

/** Time_in_force of Order. */
export enum OrderTimeInForceText {
  ImmediateOrCancel = 'immediate-or-cancel',
}

/** Status of Order. */
export enum OrderStatus {
  InProgress = 'in-progress',
  Pending = 'pending',
  Open = 'open',
  Filled = 'filled',
  Canceled = 'canceled',
  CanceledPostOnly = 'canceled-post-only',
  CanceledReduceOnly = 'canceled-reduce-only',
  CanceledPositionNotAllowed = 'canceled-position-not-allowed',
  CanceledMarginNotAllowed = 'canceled-margin-not-allowed',
  CanceledTooMuchSlippage = 'canceled-too-much-slippage',
  CanceledNotEnoughLiquidity = 'canceled-not-enough-liquidity',
  CanceledSelfTrade = 'canceled-self-trade',
  CanceledExpired = 'canceled-expired',
  CanceledOco = 'canceled-oco',
  CanceledChild = 'canceled-child',
  CanceledLiquidation = 'canceled-liquidation',
  CanceledInvalidBalance = 'canceled-invalid-balance',
}

/** Trigger_status of Order. */
export enum OrderTriggerStatus {
  Na = 'na',
  MarkPrice = 'mark-price',
  ParentOrder = 'parent-order',
}

/** Position_side of PositionFunding. */
export enum PositionFundingSide {
  Long = 'long',
  Short = 'short',
}

/** Type of Trade. */
export enum TradeType {
  Trade = 'trade',
  Liquidation = 'liquidation',
}

/** Type of Transfer. */
export enum TransferType {
  L2TransferInflow = 'L2TransferInflow',
  L2TransferOutflow = 'L2TransferOutflow',
  L2BurnSharesInflow = 'L2BurnSharesInflow',
  L2BurnSharesOutflow = 'L2BurnSharesOutflow',
  L2MintSharesInflow = 'L2MintSharesInflow',
  L2MintSharesOutflow = 'L2MintSharesOutflow',
  L2SelfTransfer = 'L2SelfTransfer',
  L2StakeAssetInflow = 'L2StakeAssetInflow',
  L2StakeAssetOutflow = 'L2StakeAssetOutflow',
  L2UnstakeAssetInflow = 'L2UnstakeAssetInflow',
  L2UnstakeAssetOutflow = 'L2UnstakeAssetOutflow',
  L2ForceBurnSharesInflow = 'L2ForceBurnSharesInflow',
  L2ForceBurnSharesOutflow = 'L2ForceBurnSharesOutflow',
  L1BurnSharesInflow = 'L1BurnSharesInflow',
  L1BurnSharesOutflow = 'L1BurnSharesOutflow',
  L1UnstakeAssetInflow = 'L1UnstakeAssetInflow',
  L1UnstakeAssetOutflow = 'L1UnstakeAssetOutflow',
  L2CreatePublicPoolInflow = 'L2CreatePublicPoolInflow',
  L2CreatePublicPoolOutflow = 'L2CreatePublicPoolOutflow',
  L2CreateStakingPoolInflow = 'L2CreateStakingPoolInflow',
  L2CreateStakingPoolOutflow = 'L2CreateStakingPoolOutflow',
}

/** Status of Withdrawal. */
export enum WithdrawalStatus {
  Claimable = 'claimable',
  Refunded = 'refunded',
}

/** Type of Withdrawal. */
export enum WithdrawalType {
  Secure = 'secure',
  Fast = 'fast',
}

/** Parameter side of positionFunding. */
export enum PositionFundingSideFilter {
  Long = 'long',
  Short = 'short',
  All = 'all',
}

/** Parameter status of rfqList. */
export enum RfqListStatusFilter {
  Opened = 'opened',
  Closed = 'closed',
}

/** Parameter status of rfqRespond; also the status of RfqResponderStatus entries. */
export enum RfqRespondStatus {
  Acknowledged = 'acknowledged',
  LiquidityProvided = 'liquidity_provided',
  NotInterested = 'not_interested',
}

/** Parameter status of rfqUpdate. */
export enum RfqUpdateStatus {
  OrderCreated = 'order_created',
  Closed = 'closed',
}

/** Parameter type of _export. */
export enum ExportType {
  Funding = 'funding',
  Trade = 'trade',
}

/** Parameter side of _export. */
export enum ExportSide {
  All = 'all',
  Long = 'long',
  Short = 'short',
}

/** Parameter market_type of accountActiveOrders, accountInactiveOrders and trades. */
export enum MarketTypeFilter {
  All = 'all',
  Spot = 'spot',
  Perp = 'perp',
}

/** Parameter type of trades and trade_type of _export. */
export enum TradeTypeFilter {
  All = 'all',
  Trade = 'trade',
  Liquidation = 'liquidation',
  Deleverage = 'deleverage',
  MarketSettlement = 'market-settlement',
}

/** List parameter type of transferHistory. */
export enum TransferHistoryTypeFilter {
  All = 'all',
  L2Transfer = 'L2Transfer',
  L2MintShares = 'L2MintShares',
  L2BurnShares = 'L2BurnShares',
  L2StakeAssets = 'L2StakeAssets',
  L2UnstakeAssets = 'L2UnstakeAssets',
  L2CreatePublicPool = 'L2CreatePublicPool',
  L2CreateStakingPool = 'L2CreateStakingPool',
  L1BurnShares = 'L1BurnShares',
  L1UnstakeAssets = 'L1UnstakeAssets',
}
