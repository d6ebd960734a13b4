#pragma once
// The codes of the exchange's error table that this exchange answers with, named
// as the table names them. 20001 (a missing or malformed parameter) is told apart
// by its message; the table names 21301 and 21304 alike.
namespace qdx {

enum ErrorCode : int {
  // Requests and authentication.
  kInvalidParam = 20001,
  kOrderBookDoesNotExistOrIsDelisted = 20008,
  kInvalidCursor = 20009,
  kInvalidExpiredTime = 20011,
  kInputIsTooLong = 20012,
  kInvalidAuth = 20013,
  // Accounts, keys and signatures.
  kAccountNotFound = 21100,
  kInvalidAccountL1Address = 21103,
  kInvalidNonce = 21104,
  kInvalidAccount = 21107,
  kInvalidAccountType = 21123,
  kApiKeyNotFound = 21109,
  kInvalidApiKeyIndex = 21110,
  kInvalidInitialMarginFraction = 21113,
  kWithdrawalAmountIsTooHigh = 21117,
  kInvalidSignature = 21120,
  kInvalidMasterAccountIndex = 21128,
  kMarginModeChangeOnActivePosition = 21132,
  kAccountTradingModeAlreadyInUse = 21142,
  kAccountHasOpenPositionsOrOrders = 21144,
  kInvalidFee = 21134,
  // Collateral.
  kInvalidCollateralAmount = 21300,
  kNotEnoughCollateral = 21301,
  kNotEnoughCollateralIsolated = 21304,  // "not_enough_collateral" too: margin taken off a position
  // Transactions and batches.
  kTransactionNotFound = 21500,
  kInvalidTxInfo = 21501,
  kFailToL1Signature = 21504,
  kUnsupportedTxType = 21505,
  kAccountIsBelowInitialMarginCantExecuteTransaction = 21508,
  kTxInfoTxTypeLengthMismatch = 21513,
  kMaximum50TransactionsAllowedPerBatch = 21514,
  // Markets.
  kInvalidMarketIndex = 21602,
  kInvalidMarginMode = 21613,
  kNoPositionFound = 21614,
  // Orders.
  kInvalidBaseAmount = 21701,
  kInvalidOrderTimeInForce = 21705,
  kInvalidOrderBaseOrQuoteAmount = 21706,
  kUnsupportedOrderType = 21710,
  kInvalidExpiry = 21711,
  kGivenOrderIsNotAnActiveOrder = 21715,
  kClientOrderIndexAlreadyExists = 21728,
  kLimitOrderPriceIsTooFarFromTheMarkPrice = 21734,
  kSlTpOrderPriceIsTooFarFromTheTriggerPrice = 21735,
  kNotEnoughOrderMargin = 21739,
  kInvalidReduceOnlyMode = 21740,
  // Referrals.
  kReferralCodeAlreadyExists = 41001,
  kReferralCodeAlreadyUsed = 41003,
  kReferralCodeRequired = 41007,
  kReferralCodeAlreadyUpdated = 41009,
  kReferralCodeInvalidDescriptive = 41010,
  kReferralOnlyMainAccount = 41011,
  kReferralCannotUseOwnCode = 41012,
  // Account tiers.
  kEncourageToPremium = 52002,
  // Tier changes.
  kChangeTierInvalid = 62002,
  kChangeTierSameTier = 62003,
  kChangeTierHasOpenPositions = 62004,
  kChangeTierHasOpenOrders = 62005,
  kChangeTierTooFrequent = 62006,
  // Server.
  kNotFound = 29404,
  kInternalServerError = 29500,
  // Stream.
  kInvalidType = 30001,
  kNotSubscribedTo = 30002,
  kInvalidChannel = 30005,
  kOperationIsntSupported = 30006,
  kInvalidData = 30007,
  // Quote requests.
  kRfqNotFound = 64001,
  kRfqInvalidMarketIndex = 64002,
  kRfqInvalidBaseAmount = 64003,
  kRfqAlreadyClosed = 64006,
  kRfqInvalidStatusTransition = 64007,
  kRfqNotOwner = 64008,
  kRfqMarketNotEnabled = 64009,
  kRfqInvalidQuoteAmount = 64011,
  kRfqMissingAmount = 64012,
};

}  // namespace qdx
