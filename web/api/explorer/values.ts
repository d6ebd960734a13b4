// The named value sets of the explorer's answers; unlisted values still pass through.
import { fromKeys } from '../../core/fromKeys';

const ExplorerBatchStatusValues = {
  BatchStatus_NothingToExecute: 'nothing_to_execute',
  BatchStatus_Committed: 'committed',
  BatchStatus_Verified: 'verified',
  BatchStatus_Executed: 'executed',
} as const;

const ExplorerSearchResultTypeValues = {
  Account: 'account',
  Block: 'block',
  Batch: 'batch',
  Log: 'log',
} as const;

const PUBDATA_TYPES = [
  'Empty',
  'L1Deposit',
  'L1CreateMarket',
  'L1UpdateMarket',
  'L2CreateSubAccount',
  'L2CreatePublicPool',
  'L2UpdatePublicPool',
  'L2MintShares',
  'L2UpdateLeverage',
  'L2UpdateMargin',
  'L2Transfer',
  'Withdraw',
  'Trade',
  'TradeWithFunding',
  'LiquidationTrade',
  'LiquidationTradeWithFunding',
  'BurnedShares',
  'ExitPosition',
  'ExitPositionWithFunding',
  'Deleverage',
  'DeleverageWithFunding',
  'L1RegisterAsset',
  'L1UpdateAsset',
  'L1CreateSpotMarket',
  'L1UpdateSpotMarket',
  'WithdrawV2',
  'L1CreateMarketV2',
  'L1DepositV2',
  'L1UpdateMarketV2',
  'L2TransferV2',
  'L2CreateStakingPool',
  'L2UpdateStakingPool',
  'L2StakeAssets',
  'UnstakeAssets',
  'L1SetSystemConfig',
  'ExecutedPendingUnlock',
  'L2UpdateAccountConfig',
  'L2UpdateMarketConfig',
  'InternalLiquidateSpot',
  'L2UpdateAssetConfig',
  'L2UpdateAccountAssetConfig',
] as const;

export const ExplorerPubdataTypeValues = fromKeys(PUBDATA_TYPES, (v) => v);

export const ExplorerTxTypeValues = { TxType_L2forceBurnShares: 'L2ForceBurnShares' } as const;

type ValueOf<T> = T[keyof T];
// A known value, or whatever the service sent.
export type ExplorerBatchStatus = ValueOf<typeof ExplorerBatchStatusValues> | (string & {});
export type ExplorerSearchResultType = ValueOf<typeof ExplorerSearchResultTypeValues> | (string & {});
export type ExplorerPubdataType = ValueOf<typeof ExplorerPubdataTypeValues> | (string & {});
export type ExplorerTxType = ValueOf<typeof ExplorerTxTypeValues> | (string & {});
export type ExplorerPositionSide = string;
