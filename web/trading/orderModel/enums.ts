// The order vocabulary: the kinds the form offers and the chain's numeric codes.

/** Kinds a trader picks in the order form; the values are stored in the preferences. */
export const OrderKind = {
  Market: 'market',
  Limit: 'limit',
  StopLoss: 'stop-loss',
  StopLossLimit: 'stop-loss-limit',
  TakeProfit: 'take-profit',
  TakeProfitLimit: 'take-profit-limit',
  Twap: 'twap',
  Scale: 'scale',
} as const;
export type OrderKind = (typeof OrderKind)[keyof typeof OrderKind];

/** The exchange's REST order type texts: the kinds plus two only the exchange creates.
 * @public
 */
export type OrderTypeText = Exclude<OrderKind, 'scale'> | 'twap-sub' | 'liquidation';

export enum OrderType {
  OrderTypeLimit = 0,
  OrderTypeMarket = 1,
  OrderTypeStopLoss = 2,
  OrderTypeStopLossLimit = 3,
  OrderTypeTakeProfit = 4,
  OrderTypeTakeProfitLimit = 5,
  OrderTypeTWAP = 6,
}

export enum TimeInForce {
  OrderImmediateOrCancel = 0,
  OrderGoodTillTime = 1,
  OrderPostOnly = 2,
}

export enum GroupingType {
  GroupingType = 0,
  GroupingTypeOto = 1,
  GroupingTypeOco = 2,
  GroupingTypeOtoco = 3,
}

export enum PublicPoolStatus {
  Active = 0,
  Frozen = 1,
}

/** Transaction type codes; the gaps are types the client never sends. */
export enum TxType {
  TxTypeL2ChangePubKey = 8,
  TxTypeL2CreateSubAccount = 9,
  TxTypeL2CreatePublicPool = 10,
  TxTypeL2UpdatePublicPool = 11,
  TxTypeL2Transfer = 12,
  TxTypeL2Withdraw = 13,
  TxTypeL2CreateOrder = 14,
  TxTypeL2CancelOrder = 15,
  TxTypeL2CancelAllOrders = 16,
  TxTypeL2ModifyOrder = 17,
  TxTypeL2MintShares = 18,
  TxTypeL2BurnShares = 19,
  TxTypeL2UpdateLeverage = 20,
  TxTypeL2CreateGroupedOrders = 28,
  TxTypeL2UpdateMargin = 29,
  TxTypeL2CreateStakingPool = 33,
  TxTypeL2StakeAssets = 35,
  TxTypeL2UnstakeAssets = 36,
  TxTypeL2UpdateAccountConfig = 41,
  TxTypeL2UpdateAccountAssetConfig = 42,
}

/** @public */
export type OrderStatus =
  | 'in-progress'
  | 'pending'
  | 'open'
  | 'filled'
  | 'canceled'
  | 'canceled-post-only'
  | 'canceled-reduce-only'
  | 'canceled-position-not-allowed'
  | 'canceled-margin-not-allowed'
  | 'canceled-too-much-slippage'
  | 'canceled-not-enough-liquidity'
  | 'canceled-self-trade'
  | 'canceled-expired'
  | 'canceled-oco'
  | 'canceled-child'
  | 'canceled-liquidation'
  | 'canceled-invalid-balance';

export const OrderTriggerStatus = {
  Na: 'na',
  MarkPrice: 'mark-price',
  ParentOrder: 'parent-order',
} as const;
export type OrderTriggerStatus = (typeof OrderTriggerStatus)[keyof typeof OrderTriggerStatus];

export type GroupingName = 'OTO' | 'OCO' | 'OTOCO';

/** The form's time-in-force choice. */
export type TimeInForceChoice = 'gtd' | 'ioc';
export type DurationUnit = 's' | 'm' | 'h' | 'd';

/** An exchange refusal: its message and numeric code. */
export class CodedError extends Error {
  readonly code: number;
  constructor(message: string, code: number) {
    super(message);
    this.name = 'CodedError';
    this.code = code;
  }
}

/** An attached take-profit or stop-loss input before the trader types into it.
 * @public
 */
export const emptySlTpInput = { input: null, value: '', isLimit: true, limitPrice: '' } as const;
