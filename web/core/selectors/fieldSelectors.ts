// Plain field selectors: no memo, each returns one store field.
import type { AppState } from '../store/appStore';
import { createAppSelector, selectorName } from './createAppSelector';

/** @public */
export const selectAccountIndex = (s: AppState) => s.accountIndex;
export const selectAccountTradingMode = (s: AppState) => s.accountTradingMode;
/** @public */
export const selectUserTier = (s: AppState) => s.userTier;
/** @public */
export const selectUserTierName = (s: AppState) => s.userTierName;
/** @public */
export const selectUserTierLastUpdate = (s: AppState) => s.userTierLastUpdate;
/** @public */
export const selectProof = (s: AppState) => s.proof;
/** @public */
export const selectAccountExistence = (s: AppState) => s.accountExistence;
/** @public */
export const selectL1Initialized = (s: AppState) => s.l1Initialized;
/** @public */
export const selectL1Address = (s: AppState) => s.l1Address;
/** @public */
export const selectPendingRepeatOrder = (s: AppState) => s.pendingRepeatOrder;
/** @public */
export const selectTableFilters = (s: AppState) => s.tableFilters;

/** @public */
export const selectShowMarketSelector = (s: AppState) => s.showMarketSelector;
/** @public */
export const selectShowOnboarding = (s: AppState) => s.showOnboarding;
/** @public */
export const selectShowWalletOptions = (s: AppState) => s.showWalletOptions;
/** @public */
export const selectShowFeeTiersModal = (s: AppState) => s.showFeeTiersModal;
/** @public */
export const selectShowReferralModal = (s: AppState) => s.showReferralModal;
/** @public */
export const selectShowFeedback = (s: AppState) => s.showFeedback;
/** @public */
export const selectShowAdjustSlippage = (s: AppState) => s.showAdjustSlippage;
/** @public */
export const selectShowAdjustSlTpSlippage = (s: AppState) => s.showAdjustSLTPSlippage;
/** @public */
export const selectShowMarginModeModal = (s: AppState) => s.showMarginModeModal;
/** @public */
export const selectShowAccountTradingModeModal = (s: AppState) => s.showAccountTradingModeModal;
/** @public */
export const selectShowReversePositionModal = (s: AppState) => s.showReversePositionModal;
/** @public */
export const selectShowLeverageModal = (s: AppState) => s.showLeverageModal;
/** @public */
export const selectShowCloseAllPositionsModal = (s: AppState) => s.showCloseAllPositionsModal;
/** @public */
export const selectShowReferralInfo = (s: AppState) => s.showReferralInfo;
/** @public */
export const selectShowReferralPoints = (s: AppState) => s.showReferralPoints;
/** @public */
export const selectShowAccountTierSwitch = (s: AppState) => s.showAccountTierSwitch;
/** @public */
export const selectShowConfirmOrder = (s: AppState) => s.showConfirmOrder;
/** @public */
export const selectShowSpotPerpsTransferModal = (s: AppState) => s.showSpotPerpsTransferModal;
/** @public */
export const selectShowCreateSubAccount = (s: AppState) => s.showCreateSubAccount;
/** @public */
export const selectShowTransferModal = (s: AppState) => s.showTransferModal;
/** @public */
export const selectShowWafCaptcha = (s: AppState) => s.showAWSWAFCaptcha;
/** @public */
export const selectOrderTypesEducationType = (s: AppState) => s.orderTypesEducationType;
/** @public */
export const selectCloseAllPositionsFilter = (s: AppState) => s.closeAllPositionsFilter;
/** @public */
export const selectSpotPerpsTransferModalFrom = (s: AppState) => s.spotPerpsTransferModalFrom;
/** @public */
export const selectTransferModalToAccountIndex = (s: AppState) => s.transferModalToAccountIndex;

/** @public */
export const selectOrderBookGroupByPreference = (s: AppState) => s.preferences.orderBookGroupBy;
/** @public */
export const selectMarketTradesFilterByPreference = (s: AppState) => s.preferences.marketTradesFilterBy;
/** @public */
export const selectMaxSlippage = (s: AppState) => s.preferences.maxSlippage;
/** @public */
export const selectMaxSlTpSlippage = (s: AppState) => s.preferences.maxSLTPSlippage;
/** @public */
export const selectIsAmountInBase = (s: AppState) => s.preferences.isAmountInBase;
/** @public */
export const selectDateFormatting = (s: AppState) => s.preferences.dateFormatting;
const selectFavoriteMarkets = (s: AppState) => s.preferences.favoriteMarkets;

/** @public */
export const selectFavoriteMarketsMap = createAppSelector(
  [selectFavoriteMarkets],
  selectorName('selectFavoriteMarketsMap', (ids: number[]) => Object.fromEntries(ids.map((id) => [id, true])) as Record<number, true>),
);
