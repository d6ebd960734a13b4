// Plain field selectors: no memo, each returns one store field.
import type { AppState } from '../store/appStore';
import { createAppSelector, selectorName } from './createAppSelector';

export const selectAccountIndex = (s: AppState) => s.accountIndex;
export const selectAccountTradingMode = (s: AppState) => s.accountTradingMode;
export const selectUserTier = (s: AppState) => s.userTier;
export const selectUserTierName = (s: AppState) => s.userTierName;
export const selectUserTierLastUpdate = (s: AppState) => s.userTierLastUpdate;
export const selectProof = (s: AppState) => s.proof;
export const selectAccountExistence = (s: AppState) => s.accountExistence;
export const selectL1Initialized = (s: AppState) => s.l1Initialized;
export const selectL1Address = (s: AppState) => s.l1Address;
export const selectPendingRepeatOrder = (s: AppState) => s.pendingRepeatOrder;
export const selectTableFilters = (s: AppState) => s.tableFilters;

export const selectShowMarketSelector = (s: AppState) => s.showMarketSelector;
export const selectShowOnboarding = (s: AppState) => s.showOnboarding;
export const selectShowWalletOptions = (s: AppState) => s.showWalletOptions;
export const selectShowFeeTiersModal = (s: AppState) => s.showFeeTiersModal;
export const selectShowReferralModal = (s: AppState) => s.showReferralModal;
export const selectShowFeedback = (s: AppState) => s.showFeedback;
export const selectShowAdjustSlippage = (s: AppState) => s.showAdjustSlippage;
export const selectShowAdjustSlTpSlippage = (s: AppState) => s.showAdjustSLTPSlippage;
export const selectShowMarginModeModal = (s: AppState) => s.showMarginModeModal;
export const selectShowAccountTradingModeModal = (s: AppState) => s.showAccountTradingModeModal;
export const selectShowReversePositionModal = (s: AppState) => s.showReversePositionModal;
export const selectShowLeverageModal = (s: AppState) => s.showLeverageModal;
export const selectShowCloseAllPositionsModal = (s: AppState) => s.showCloseAllPositionsModal;
export const selectShowReferralInfo = (s: AppState) => s.showReferralInfo;
export const selectShowReferralPoints = (s: AppState) => s.showReferralPoints;
export const selectShowAccountTierSwitch = (s: AppState) => s.showAccountTierSwitch;
export const selectShowConfirmOrder = (s: AppState) => s.showConfirmOrder;
export const selectShowSpotPerpsTransferModal = (s: AppState) => s.showSpotPerpsTransferModal;
export const selectShowCreateSubAccount = (s: AppState) => s.showCreateSubAccount;
export const selectShowTransferModal = (s: AppState) => s.showTransferModal;
export const selectShowWafCaptcha = (s: AppState) => s.showAWSWAFCaptcha;
export const selectOrderTypesEducationType = (s: AppState) => s.orderTypesEducationType;
export const selectCloseAllPositionsFilter = (s: AppState) => s.closeAllPositionsFilter;
export const selectSpotPerpsTransferModalFrom = (s: AppState) => s.spotPerpsTransferModalFrom;
export const selectTransferModalToAccountIndex = (s: AppState) => s.transferModalToAccountIndex;

export const selectOrderBookGroupByPreference = (s: AppState) => s.preferences.orderBookGroupBy;
export const selectMarketTradesFilterByPreference = (s: AppState) => s.preferences.marketTradesFilterBy;
export const selectMaxSlippage = (s: AppState) => s.preferences.maxSlippage;
export const selectMaxSlTpSlippage = (s: AppState) => s.preferences.maxSLTPSlippage;
export const selectIsAmountInBase = (s: AppState) => s.preferences.isAmountInBase;
export const selectDateFormatting = (s: AppState) => s.preferences.dateFormatting;
export const selectHideSmallBalances = (s: AppState) => s.preferences.hideSmallBalances;
export const selectFavoriteMarkets = (s: AppState) => s.preferences.favoriteMarkets;

export const selectFavoriteMarketsMap = createAppSelector(
  [selectFavoriteMarkets],
  selectorName('selectFavoriteMarketsMap', (ids: number[]) =>
    Object.fromEntries(ids.map((id) => [id, true])) as Record<number, true>,
  ),
);
