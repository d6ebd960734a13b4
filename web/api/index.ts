// The exchange REST client: runtime, API groups, models, enumerations and the app's set-up.
export {
  type FetchApi, type RequestContext, type ResponseContext, type ErrorContext, type FetchParams, type Middleware,
  type ConfigurationParameters, BASE_PATH, ApiConfiguration, DefaultConfig,
} from './runtime/configuration';
export { readErrorBody, RequiredError, FetchError, ResponseError, type ErrorBody } from './runtime/errors';
export { ApiClientBase, type InitOverride, type RequestOptions } from './runtime/apiClientBase';
export { JsonApiResponse } from './runtime/jsonApiResponse';
export { encodeQuery } from './runtime/queryString';
export {
  type GroupName, type OperationParams, type OperationResult, type GroupMethods, type ApiGroup, AccountApi,
  AnnouncementApi, BridgeApi, CandlesticksApi, FundingApi, GeoApi, InfoApi, NotificationApi, OrderApi, ReferralApi,
  RootApi, TokenlistApi, TransactionApi,
} from './operations/apiGroups';
export { operationTable, type OperationName } from './operations/operationTable';
export {
  convertModel, modelConverters, MissingListError, type ModelName, type ModelOf, type ResultCode, type SendTxResponse,
  type SendTxBatchResponse, type NextNonceResponse, type TxDetailResponse, type Tx, type TxsResponse,
  type TransferHistoryResponse, type Transfer, type DepositHistoryResponse, type DepositItem,
  type WithdrawHistoryResponse, type Withdrawal, type AccountsResponse, type Account, type AccountsByL1AddressResponse,
  type SubAccount, type Position, type Asset, type PoolInfo, type DailyReturn, type SharePrice, type PoolStrategy,
  type PoolShare, type PendingUnlock, type ApprovedIntegrator, type AccountDisplayMetadata,
  type AccountMetadataResponse, type AccountMetadata, type AccountLimitsResponse, type ChangeAccountTierResponse,
  type ApiKeysResponse, type ApiKey, type GetMakerOnlyApiKeysResponse, type SetMakerOnlyApiKeysResponse,
  type TokensResponse, type ApiToken, type TokensCreateResponse, type TokensRevokeResponse, type IsWhitelistedResponse,
  type L1MetadataResponse, type PnlResponse, type PnlEntry, type PositionFundingResponse, type PositionFunding,
  type LiquidationsResponse, type Liquidation, type LiquidationTrade, type LiquidationInfo, type RiskInfo,
  type RiskParameters, type PublicPoolsMetadataResponse, type PublicPool, type LeaseOptionsResponse, type LeaseOption,
  type LeasesResponse, type Lease, type QrnLeaseResponse, type RfqCreateResponse, type RfqGetResponse,
  type RfqRespondResponse, type RfqUpdateResponse, type RfqListResponse, type Rfq, type RfqMetadata,
  type RfqResponderStatus, type AirdropResponse, type AirdropAllocation, type LeaderboardResponse,
  type LeaderboardEntry, type PartnerStatsResponse, type PartnerDailyStat, type OrderBookDetailsResponse,
  type PerpsOrderBookDetail, type SpotOrderBookDetail, type MarketConfig, type OrderBooksResponse, type OrderBookInfo,
  type OrderBookOrdersResponse, type OrderBookOrder, type OrdersResponse, type Order, type TradesResponse, type Trade,
  type CandlesResponse, type CandleBar, type MarkPriceCandlesResponse, type MarkPriceCandleBar,
  type CandlesticksResponse, type Candlestick, type FundingsResponse, type Funding, type FundingRatesResponse,
  type FundingRate, type AssetDetailsResponse, type AssetDetail, type ExportResponse, type ExchangeMetricsResponse,
  type ExchangeMetric, type MarketMetricsResponse, type MarketMetric, type ExchangeStatsResponse, type OrderBookStats,
  type ExecuteStatsResponse, type ExecuteStatsResult, type SlippageEntry, type BridgesResponse, type Bridge,
  type BridgesIsNextBridgeFastResponse, type CreateIntentAddressResponse, type DepositLatestResponse,
  type DepositNetworksResponse, type DepositNetwork, type FastbridgeInfoResponse, type FastwithdrawInfoResponse,
  type Layer1BasicInfoResponse, type L1ProviderInfo, type ValidatorInfo, type ContractAddress, type RollingInfoResponse,
  type RollingComponent, type SyntheticSpotInfoResponse, type SystemConfigResponse, type TransferFeeInfoResponse,
  type WithdrawalDelayResponse, type ReferralCodeResponse, type ReferralKickbackUpdateResponse,
  type ReferralUpdateResponse, type ReferralPointsResponse, type ReferralPointsEntry,
  type ReferralUserReferralsResponse, type UserReferral, type ReferralTradeStats, type AnnouncementResponse,
  type Announcement, type StatusResponse, type InfoResponse, type TokenlistResponse, type TokenInfo,
} from './models';
export {
  DepositItemStatus, LeaseStatus, LiquidationType, OrderTypeText, OrderTimeInForceText, OrderStatus, OrderTriggerStatus,
  PositionFundingSide, TradeType, TransferType, WithdrawalStatus, WithdrawalType, PositionFundingSideFilter,
  RfqListStatusFilter, RfqRespondStatus, RfqUpdateStatus, ExportType, ExportSide, MarketTypeFilter, TradeTypeFilter,
  TransferHistoryTypeFilter,
} from './enums';
export {
  createApiClients, exchangeRequestMiddleware, exchangeResponseMiddleware, apiConfiguration, accountApi,
  announcementApi, bridgeApi, candlesticksApi, fundingApi, geoApi, infoApi, notificationApi, orderApi, referralApi,
  rootApi, tokenlistApi, transactionApi, type ApiClients,
} from './setup/clients';
export { useAnnouncementHistory } from './setup/announcementHistory';
export { setAuthTokenProvider, type AuthToken, type AuthTokenProvider } from './setup/authTokenProvider';
export { setHealthNotifier, type HealthNotifier, type HealthToast } from './setup/healthToast';
export { operationsWithoutAuthHeader } from './setup/exchangeMiddleware';
