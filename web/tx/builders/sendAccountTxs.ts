// The other single transactions: reserved nonce, the module's function with its
// arguments in its own order, send and confirm.
import { TxType, type PublicPoolStatus } from '../../trading/orderModel/enums';
import type { AccountTradingMode, MarginMode, RouteType } from '../../trading/orderModel/accountEnums';
import { withReservedNonce } from '../nonce/fetchNextNonce';
import { confirmed } from '../send/sendAndConfirm';
import type { TxRecord } from '../send/txResult';
import type { SignerFunctionName } from '../runtime';
import { runSigner, type SignedTx } from '../signer/signerCall';

interface Target {
  accountIndex: number;
  apiKeyIndex?: number;
}

function send<P extends Target>(type: TxType, fn: SignerFunctionName, args: (p: P) => unknown[]) {
  return (p: P): Promise<TxRecord> =>
    withReservedNonce(p, (nonce) => runSigner<SignedTx>(fn, p.accountIndex, ...args(p), nonce), confirmed(type));
}

export const sendCreateSubAccount = send<Target>(TxType.TxTypeL2CreateSubAccount, '_signCreateSubAccount', () => []);

export const sendCreatePublicPool = send<Target & { operatorFee: number; initialTotalShares: number; minOperatorShareRate: number }>(
  TxType.TxTypeL2CreatePublicPool,
  '_signCreatePublicPool',
  (p) => [p.operatorFee, p.initialTotalShares, p.minOperatorShareRate],
);

export const sendUpdatePublicPool = send<
  Target & { publicPoolIndex: number; status: PublicPoolStatus; operatorFee: number; minOperatorShareRate: number }
>(TxType.TxTypeL2UpdatePublicPool, '_signUpdatePublicPool', (p) => [p.publicPoolIndex, p.status, p.operatorFee, p.minOperatorShareRate]);

/** `assetAmount` is integer text (amounts may pass 2^53). */
export const sendWithdraw = send<Target & { assetId: number; routeType: RouteType; assetAmount: string | number }>(
  TxType.TxTypeL2Withdraw,
  '_signWithdraw',
  (p) => [p.assetId, p.routeType, String(p.assetAmount)],
);

type PoolShares = Target & { publicPoolIndex: number; shareAmount: string | number };
type StakeShares = Target & { stakingPoolIndex: number; shareAmount: string | number };

export const sendMintShares = send<PoolShares>(TxType.TxTypeL2MintShares, '_signMintShares', (p) => [
  p.publicPoolIndex,
  String(p.shareAmount),
]);
export const sendBurnShares = send<PoolShares>(TxType.TxTypeL2BurnShares, '_signBurnShares', (p) => [
  p.publicPoolIndex,
  String(p.shareAmount),
]);
export const sendStakeAssets = send<StakeShares>(TxType.TxTypeL2StakeAssets, '_signStakeAssets', (p) => [
  p.stakingPoolIndex,
  String(p.shareAmount),
]);
export const sendUnstakeAssets = send<StakeShares>(TxType.TxTypeL2UnstakeAssets, '_signUnstakeAssets', (p) => [
  p.stakingPoolIndex,
  String(p.shareAmount),
]);

export const sendUpdateLeverage = send<Target & { marketId: number; initialMarginFraction: number; marginMode: MarginMode }>(
  TxType.TxTypeL2UpdateLeverage,
  '_signUpdateLeverage',
  (p) => [p.marketId, p.initialMarginFraction, p.marginMode],
);

/** `usdcAmount` has 6 decimals; direction 1 adds, 0 removes. */
export const sendUpdateMargin = send<Target & { marketId: number; usdcAmount: number; direction: number }>(
  TxType.TxTypeL2UpdateMargin,
  '_signUpdateMargin',
  (p) => [p.marketId, p.usdcAmount, p.direction],
);

export const sendUpdateAccountConfig = send<Target & { accountTradingMode: AccountTradingMode }>(
  TxType.TxTypeL2UpdateAccountConfig,
  '_signUpdateAccountConfig',
  (p) => [p.accountTradingMode],
);

/** `assetMarginMode` 1 enables, 0 disables. */
export const sendUpdateAccountAssetConfig = send<Target & { assetIndex: number; assetMarginMode: number }>(
  TxType.TxTypeL2UpdateAccountAssetConfig,
  '_signUpdateAccountAssetConfig',
  (p) => [p.assetIndex, p.assetMarginMode],
);
