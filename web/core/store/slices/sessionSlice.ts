import { RouteType } from '../../../trading/orderModel/accountEnums';
import type { AccountExistence, ExchangeRecord } from '../types';

const DIALOG_FLAGS = [
  'showMarketSelector',
  'showOnboarding',
  'showWalletOptions',
  'showReferralModal',
  'showAirdropModal',
  'showFeeTiersModal',
  'showFeedback',
  'showAdjustSlippage',
  'showAdjustSLTPSlippage',
  'showMarginModeModal',
  'showAccountTradingModeModal',
  'showReversePositionModal',
  'showLeverageModal',
  'showCloseAllPositionsModal',
  'showAnnouncementHistory',
  'showReferralInfo',
  'showReferralPoints',
  'showAccountTierSwitch',
  'showConfirmOrder',
  'showSpotPerpsTransferModal',
  'showCreateSubAccount',
  'showTransferModal',
  'showAWSWAFCaptcha',
] as const;
export type DialogFlag = (typeof DIALOG_FLAGS)[number];

export interface SessionSlice extends Record<DialogFlag, boolean> {
  accountIndex: number;
  l1Address: string;
  l1Initialized: boolean;
  accountExistence: AccountExistence;
  userTier: string | null;
  userTierName: string | null;
  userTierLastUpdate: number | null;
  accountLimits: ExchangeRecord | null;
  proof: unknown;
  didJustConnect: boolean;
  mobileLoginSignature: { pk: string; body: string } | null;
  closeAllPositionsFilter: 'all' | 'profitable' | 'lossMaking';
  spotPerpsTransferModalFrom: RouteType;
  transferModalToAccountIndex: number;
  orderTypesEducationType: string | null;
  /** The exchange's status call failed in both readings of the last health query. */
  exchangeUnreachable: boolean;
}

export const createSessionSlice = (): SessionSlice => ({
  accountIndex: 0,
  l1Address: '',
  l1Initialized: false,
  accountExistence: 'Deciding',
  userTier: null,
  userTierName: null,
  userTierLastUpdate: null,
  accountLimits: null,
  proof: null,
  didJustConnect: false,
  mobileLoginSignature: null,
  closeAllPositionsFilter: 'all',
  spotPerpsTransferModalFrom: RouteType.Spot,
  transferModalToAccountIndex: 0,
  orderTypesEducationType: null,
  exchangeUnreachable: false,
  ...(Object.fromEntries(DIALOG_FLAGS.map((f) => [f, false])) as Record<DialogFlag, boolean>),
});
