// @vitest-environment jsdom
// Two clicks in one tick on a send button send once: the button is disabled only once its send
// is pending, a render later, so every send button holds the one synchronous guard. One row per
// button, counted at the transaction builder, the wallet or the exchange call it makes.
import { convertModel } from '../api/models';
import 'fake-indexeddb/auto';
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { referralApi } from '../api';
import { AccountTradingMode, AccountType, RouteType } from '../trading/orderModel/accountEnums';
import { apiRegistry } from '../core/init/apiRegistry';
import { writeReferralCode } from '../core/storage/accessors';
import type { AuthDeps } from '../app/session/authFlow';
import { queryClient } from '../core/queryClient';
import { useAppStore } from '../core/store/appStore';
import { TooltipProvider } from '../app/ui/Tooltip';
import { resetStore, setPositionState } from './order-entry/position/testing/positionFixture';
import { AdjustLeverageModal, MarginModeModal } from './order-entry/position/leverage/LeverageModals';
import { ModifyOrderPanel } from './order-entry/inputs/modifyOrder/ModifyOrderPanel';
import { ModifyMarginModal } from './portfolio/margin/ModifyMarginModal';
import { CancelAllOrdersButton } from './portfolio/orders/CancelAllOrdersButton';
import { AccountTradingModeModal } from './account/tradingMode/AccountTradingModeModal';
import { RevokeApiKeyModal } from './account/apiKeys/RevokeApiKeyModal';
import { ReversePositionButton } from './order-entry/placement/ReversePositionButton';
import { TransferModalContent } from './funds/transfer/TransferModal';
import { AccountTransferModal } from './funds/transfer/AccountTransferModal';
import { SpotPerpsTransferModalContent } from './funds/transfer/SpotPerpsTransferModal';
import { FastWithdrawForm } from './funds/withdraw/FastWithdrawForm';
import { SecureWithdrawForm } from './funds/withdraw/SecureWithdrawForm';
import { FillView } from './funds/deposit/FillView';
import { FillExternalView } from './funds/bridge/FillExternalView';
import { useDepositFlowStore, type DepositToken } from './funds/deposit/depositFlowStore';
import { useWithdrawStore } from '../app/funds/withdrawStore';
import { GatewayCard } from './funds/gateway/GatewayCard';
import { gatewayFunctions } from './funds/gateway/gatewayFunctions';
import { CreatePublicPoolModalContent } from './pools/CreatePublicPoolModal';
import { PublicPoolOperatorActions } from './pools/PoolOperatorActions';
import { PublicPoolDepositForm, PublicPoolWithdrawForm } from './pools/PoolShareForms';
import { StakePoolStakeForm, StakePoolUnstakeForm } from './pools/StakeForms';
import { LeaseModalContent } from './pools/LeaseModal';
import { useLaunchStrategy } from '../strategy';
import { ReferralShareButton } from './referrals/code/ReferralShareButton';
import { ReferralInfoContent } from './referrals/code/ReferralModal';
import { referralInfoKey } from './referrals/code/referralQueries';
import { CustomizeReferralCodeButton, CustomReferralCodeForm } from './referrals/page/CustomizeReferralCodeButton';
import { ReferralCodeEntry } from './referrals/entry/ReferralCodeModal';
import { SubAccountRename } from './account/subAccounts/SubAccountRename';
import { AuthenticateDialog } from './wallet/authenticate/AuthenticateModal';
import { RfqProvider } from './order-entry/rfq/RfqProvider';
import { useRfqActions } from './order-entry/rfq/useRfqActions';

const sent = vi.hoisted(() => [] as string[]);
// Each builder records its send and settles a moment later, as a confirmed send does.
const builder = vi.hoisted(() => (name: string, answer: unknown = { hash: 'h', status: 3, event_info: '{}' }) => async () => {
  sent.push(name);
  await new Promise((resolve) => setTimeout(resolve, 20));
  return answer;
});
// What the mocked hooks answer: the asset a funds dialog offers, the pending balances on Ethereum.
const world = vi.hoisted(() => ({
  asset: { assetId: 3, routeType: 0, balance: 100 },
  pending: {},
}));
const WALLET = '0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf';
vi.mock('../tx/builders/sendOrders', async (original) => ({
  ...(await original<typeof import('../tx/builders/sendOrders')>()),
  sendModifyOrder: builder('modify order'),
  sendCreateOrder: builder('create order'),
  sendCancelAllOrders: builder('cancel all orders'),
}));
vi.mock('../tx/builders/sendAccountTxs', async (original) => ({
  ...(await original<typeof import('../tx/builders/sendAccountTxs')>()),
  sendUpdateLeverage: builder('update leverage'),
  sendUpdateMargin: builder('update margin'),
  sendUpdateAccountConfig: builder('update account configuration'),
  sendWithdraw: builder('withdraw'),
  sendMintShares: builder('mint shares'),
  sendBurnShares: builder('burn shares'),
  sendStakeAssets: builder('stake'),
  sendUnstakeAssets: builder('unstake'),
  sendCreatePublicPool: builder('create pool'),
  sendUpdatePublicPool: builder('update pool'),
}));
vi.mock('../tx/builders/transfers', async (original) => ({
  ...(await original<typeof import('../tx/builders/transfers')>()),
  // The wallet signs at once; the send is what counts.
  prepareTransfer: async (p: object) => ({ ...p, signature: '0xsig', nonce: 3, apiKeyIndex: 0, memo: undefined }),
  sendTransfer: builder('transfer'),
  sendFastWithdraw: builder('fast withdrawal'),
  sendQrnLease: builder('lease'),
}));
vi.mock('../tx/builders/accountMetadata', () => ({ saveAccountMetadata: builder('save account metadata') }));
vi.mock('../strategy/engineInstance', () => ({ getStrategyEngine: () => ({ start: builder('launch strategy') }) }));
vi.mock('../app/funds/contracts/useL1Funds', () => ({
  useL1Funds: () => ({
    deposit: builder('contract deposit', '0xd0'),
    withdraw: builder('contract withdraw', '0xd1'),
    withdrawPendingBalance: builder('claim', '0xc1'),
  }),
}));
vi.mock('../app/funds/contracts/hooks', async (original) => ({
  ...(await original<typeof import('../app/funds/contracts/hooks')>()),
  useL1ContractAddresses: () => null,
  useErc20Token: () => ({ getBalance: async () => '100', getNativeBalance: async () => '1', send: builder('token transfer', '0xe0') }),
  useTransferFee: (to: number | undefined) => ({ data: to === undefined ? undefined : 1_000_000 }),
  useWithdrawalDelay: () => 3_600,
}));
vi.mock('../app/funds/contracts/pendingBalance', async (original) => ({
  ...(await original<typeof import('../app/funds/contracts/pendingBalance')>()),
  usePendingBalance: () => ({ data: world.pending, isFetching: false, refetch: async () => ({ data: world.pending }) }),
}));
vi.mock('./funds/bridge/bridgeService', async (original) => ({
  ...(await original<typeof import('./funds/bridge/bridgeService')>()),
  createIntentAddress: builder('intent address', '0x00000000000000000000000000000000000000aa'),
}));
vi.mock('./funds/shared/useWithdrawAssetOptions', () => ({
  useWithdrawAssetOptions: () => ({
    options: [],
    routeType: world.asset.routeType,
    selectedAssetId: world.asset.assetId,
    selectedAssetOption: `${world.asset.assetId}-${world.asset.routeType}`,
    select: () => {},
    assetMeta: { symbol: world.asset.assetId === 3 ? 'USDC' : 'ETH', decimals: 6, min_transfer_amount: '0.01', min_withdrawal_amount: '1' },
    assetSymbol: world.asset.assetId === 3 ? 'USDC' : 'ETH',
    assetDecimals: 2,
    availableBalance: world.asset.balance,
  }),
}));
vi.mock('./funds/gateway/useGatewayDeps', async (original) => ({
  ...(await original<typeof import('./funds/gateway/useGatewayDeps')>()),
  useGatewayDeps: () => ({
    funds: { chainId: 1, cancelAllOrders: builder('contract cancel all orders', '0xa1') },
    markets: {},
    assets: {},
    walletConnected: true,
    ensureChain: async () => {},
    rescue: builder('rescue tokens', '0xa2'),
    changePubKey: builder('contract key change', 'Success'),
    sleep: async () => {},
  }),
}));
vi.mock('./referrals/code/useReferralVisibility', () => ({ useReferralVisibility: () => ({ isVisible: true, disableType: null }) }));
vi.mock('./pools/stakingData', async (original) => ({
  ...(await original<typeof import('./pools/stakingData')>()),
  useTransferableQrn: () => 1_000_000,
}));
vi.mock('../stream/pools/equity', async (original) => ({
  ...(await original<typeof import('../stream/pools/equity')>()),
  useAvailableCollateral: () => 5_000,
}));
vi.mock('../stream/queries/poolQueries', async (original) => ({
  ...(await original<typeof import('../stream/queries/poolQueries')>()),
  useProtocolPool: () => ({ isLoading: false, data: { account_share: { principal_amount: 0 } } }),
}));
vi.mock('../app/session/walletLayer', async (original) => ({
  ...(await original<typeof import('../app/session/walletLayer')>()),
  useWalletAccount: () => ({ address: WALLET, status: 'disconnected' }),
}));
vi.mock('../tx/builders/pubKeyTxs', async (original) => ({
  ...(await original<typeof import('../tx/builders/pubKeyTxs')>()),
  getRevokePubKeyTransaction: async () => ({ body: 'revoke text' }),
  sendRevokePubKey: builder('revoke key'),
}));
vi.mock('../tx/nonce/fetchNextNonce', async (original) => ({
  ...(await original<typeof import('../tx/nonce/fetchNextNonce')>()),
  fetchNextNonce: async () => 3,
}));
vi.mock('../app/session/walletHooks', async (original) => ({
  ...(await original<typeof import('../app/session/walletHooks')>()),
  useSignMessage: () => async () => '0xsig',
  // On Ethereum; a receipt is still awaited when the row ends.
  useWalletNetwork: () => ({ network: 1, switch: async () => {}, waitTx: () => new Promise(() => {}) }),
  useConnectWallet: () => ({ connectWallet: () => {} }),
}));
vi.mock('react-i18next', () => ({
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'en', exists: () => false } }),
  Trans: ({ i18nKey }: { i18nKey: string }) => i18nKey,
}));
vi.mock('react-router', async (original) => ({ ...(await original<typeof import('react-router')>()), useNavigate: () => () => {} }));

const limit = {
  order_id: '56',
  market_index: 0,
  type: 'limit',
  trigger_status: 'na',
  initial_base_amount: 1,
  price: 99,
  trigger_price: 0,
  is_ask: false,
  reduce_only: false,
};
const click = (testId: string) => act(() => screen.getByTestId(testId).click());
const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });
const OTHER_WALLET = '0x00000000000000000000000000000000000b0b0b';
const USDC_TOKEN = {
  name: 'USDC',
  icon: '',
  isSpot: false,
  isNative: false,
  minDepositLimit: 1,
  asset: { asset_id: 3, symbol: 'USDC', decimals: 6, l1_decimals: 6, l1_address: '0x5fbdb2315678afecb367f032d93f642f64180aa3' },
  route: 0,
} as DepositToken;
const POOL = 281474976710000;
const STAKING_POOL = 281474976624800;
const mainAccount = { index: 5, account_index: 5, account_type: AccountType.Main, l1_address: WALLET };
const poolAccount = convertModel('Account', {
  positions: [],
  assets: [],
  shares: [],
  index: POOL,
  account_type: AccountType.Public,
  l1_address: WALLET,
  name: 'Alpha',
  description: '',
  total_asset_value: '1000',
  pool_info: {
    status: 0,
    operator_fee: 10,
    min_operator_share_rate: 5,
    total_shares: 1_000_000,
    operator_shares: 500_000,
    daily_returns: [],
    share_prices: [],
    strategies: [],
  },
});

// Another wallet's pool: the account holds shares but does not operate it.
const othersPool = { ...poolAccount, l1_address: OTHER_WALLET };
const authDeps: AuthDeps = {
  createApiKey: builder('create API key', {
    success: true,
    pubKeySuccess: true,
    pk: 'ab'.repeat(40),
    body: 'text',
    seed: 's',
    nonce: 2,
  }) as never,
  registerApiKey: async () => {},
  isNewAccount: async () => false,
  switchToUnified: async () => {},
  report: () => {},
  track: () => {},
};

/** A signed-in main account with USDC, its wallet's accounts (and pool) known to the exchange. */
function signedIn(over: Record<string, unknown> = {}) {
  setPositionState({ positions: {} });
  useAppStore.setState({ l1Address: WALLET, accountExistence: 'Exists', userTier: 'premium', userTierName: 'premium_1', ...over });
  const accounts = [mainAccount, poolAccount];
  const limits = { can_create_public_pool: true, max_qlp_amount: '100000' };
  queryClient.setQueryData(['account', WALLET], accounts);
  queryClient.setQueryData(['account_limits', 5], limits);
  apiRegistry.accountApi = {
    account: async () => ({ accounts }),
    accountLimits: async () => limits,
    accountMetadata: async () => ({ account_metadatas: [] }),
    rfqCreate: builder('request quote', { id: 42, status: 'opened', created_at: 5, base_amount: '10000', quote_amount: '0' }),
    rfqList: async () => ({ code: 0, rfqs: [] }),
    rfqGet: async () => ({ id: 42, status: 'opened', responses: [] }),
    leaseOptions: async () => ({ options: [{ duration_days: 30, annual_rate: 12 }], qrn_incentives_account_index: 9 }),
  } as never;
  apiRegistry.bridgeApi = {
    fastwithdrawInfo: async () => ({ to_account_index: 9, withdraw_limit: '1000' }),
    bridgesIsNextBridgeFast: async () => ({ is_next_bridge_fast: true }),
    bridges: async () => ({ bridges: [] }),
  } as never;
  apiRegistry.transactionApi = { withdrawHistory: async () => ({ withdraws: [{ id: String(Math.random()) }] }) } as never;
  Object.assign(referralApi, {
    referralGet: async () => ({ code: 200, referral_code: '' }),
    referralPoints: async () => ({ code: 200, referrals: [] }),
    referralCreate: builder('create referral code', { code: 200, referral_code: 'ABCD' }),
    referralUpdate: builder('update referral code', { code: 200 }),
    referralUse: builder('use referral code', { code: 200 }),
  });
}

/** The account's holding of a pool's shares. */
const holding = (pool: number, shares: number) =>
  useAppStore.setState((s) => ({
    accounts: {
      ...s.accounts,
      5: { ...s.accounts[5], shares: [{ public_pool_index: pool, shares_amount: shares, principal_amount: 0, entry_timestamp: 0 }] },
    },
  }));

function LaunchButton() {
  const { launch } = useLaunchStrategy();
  return <button type="button" data-testid="launch" onClick={launch} />;
}

function RequestQuoteButton() {
  const actions = useRfqActions({ market_id: 0, size_decimals: 4, price_decimals: 2, supported_quote_decimals: 6 } as never, {
    baseAmount: '1',
    quoteAmount: '100',
    estPrice: 100,
    marketOrderPrice: 99,
    slippage: 0.1,
  });
  return <button type="button" data-testid="request-quote" onClick={() => actions.request()} />;
}

interface Row {
  /** What the screen shows before the send button. */
  arrange(): ReactElement;
  /** The steps to the send button. */
  before?(): unknown;
  /** Its test id, or how to find it. */
  button: string | (() => HTMLElement);
  sends: string;
  /** Waits until what the send set going has ended, so it reaches into no later row. */
  settled?(): Promise<unknown>;
}

const ROWS: Record<string, Row> = {
  // One of the buttons that had the guard already, as a reference.
  'reverse position': {
    arrange: () => {
      setPositionState();
      return <ReversePositionButton position={{ sign: 1, market_id: 0 }} onClose={() => {}} slippage={0} estPrice={100} baseAmount="4" />;
    },
    button: () => screen.getByText('go_short').closest('button')!,
    sends: 'create order',
  },
  'modify order': {
    arrange: () => {
      setPositionState({ activeOrders: { 0: [limit] } });
      useAppStore.setState({ displayedForm: { type: 'modifyOrder', orderId: '56' } });
      return <ModifyOrderPanel />;
    },
    before: () => fireEvent.change(screen.getByTestId('modify-limit-price'), { target: { value: '98' } }),
    button: 'modify-order-button',
    sends: 'modify order',
  },
  'leverage confirm': {
    arrange: () => {
      setPositionState({ positions: {} });
      useAppStore.setState({ showLeverageModal: true });
      return <AdjustLeverageModal />;
    },
    before: () => fireEvent.change(screen.getByTestId('leverage-input'), { target: { value: '3' } }),
    button: 'leverage-confirm',
    sends: 'update leverage',
  },
  'margin-mode confirm': {
    arrange: () => {
      setPositionState({ positions: {} });
      useAppStore.setState({ showMarginModeModal: true });
      return <MarginModeModal />;
    },
    before: () => click('margin-mode-isolated'),
    button: 'margin-mode-confirm',
    sends: 'update leverage',
  },
  'modify margin confirm': {
    arrange: () => {
      setPositionState({
        positions: {
          0: {
            market_id: 0,
            sign: 1,
            position: 2,
            avg_entry_price: 100,
            initial_margin_fraction: 2000,
            margin_mode: 1,
            allocated_margin: 50,
          },
        },
      });
      return <ModifyMarginModal marketId={0} onClose={() => {}} />;
    },
    before: () => fireEvent.change(screen.getByTestId('margin-amount-input'), { target: { value: '5' } }),
    button: 'modify-margin-confirm',
    sends: 'update margin',
  },
  'cancel all orders confirm': {
    arrange: () => {
      setPositionState({ activeOrders: { 0: [limit] } });
      return <CancelAllOrdersButton activeOrderCount={1} />;
    },
    before: () => click('cancel-all-orders-button'),
    button: 'confirm-cancel-all-orders-button',
    sends: 'cancel all orders',
  },
  'trading mode switch': {
    arrange: () => {
      setPositionState({ positions: {} });
      useAppStore.setState({ showAccountTradingModeModal: true, accountTradingMode: AccountTradingMode.UNIFIED });
      return <AccountTradingModeModal />;
    },
    button: 'use-classic-trading-account',
    sends: 'update account configuration',
  },
  'revoke API key': {
    arrange: () => {
      setPositionState();
      return <RevokeApiKeyModal slot={4} onClose={() => {}} />;
    },
    button: 'revoke-api-key-confirm',
    sends: 'revoke key',
  },
  // Funds
  'transfer to another wallet, confirm': {
    arrange: () => {
      signedIn({ showTransferModal: true });
      return <TransferModalContent />;
    },
    before: async () => {
      type('transfer-to', OTHER_WALLET);
      type('transfer-amount', '1');
      await waitFor(() => expect(screen.getByTestId('transfer-submit')).not.toBeDisabled());
      click('transfer-submit');
    },
    button: 'transfer-confirm-submit',
    sends: 'transfer',
  },
  'transfer fee brought over from perpetuals': {
    arrange: () => {
      world.asset = { assetId: 1, routeType: RouteType.Spot, balance: 2 };
      signedIn({ showTransferModal: true, accountTradingMode: AccountTradingMode.CLASSIC });
      return <TransferModalContent />;
    },
    before: async () => {
      type('transfer-to', OTHER_WALLET);
      await screen.findByTestId('transfer-fee-cover');
    },
    button: 'transfer-fee-cover',
    sends: 'transfer',
  },
  'transfer between own accounts': {
    arrange: () => {
      world.asset = { assetId: 3, routeType: RouteType.Spot, balance: 100 };
      signedIn({ transferModalToAccountIndex: 6 });
      return <AccountTransferModal />;
    },
    before: () => type('account-transfer-amount', '1'),
    button: 'account-transfer-submit',
    sends: 'transfer',
    // The dialog reads the accounts again a second later, then closes.
    settled: () => waitFor(() => expect(useAppStore.getState().transferModalToAccountIndex).toBe(0), { timeout: 3_000 }),
  },
  'spot to perpetuals transfer': {
    arrange: () => {
      signedIn({ showSpotPerpsTransferModal: true, spotPerpsTransferModalFrom: RouteType.Spot });
      useAppStore.setState((s) => ({
        accounts: {
          ...s.accounts,
          5: { ...s.accounts[5], assetBalances: { 3: { ...s.accounts[5].assetBalances![3], available_balance: 100 } } },
        },
      }));
      return <SpotPerpsTransferModalContent />;
    },
    before: () => type('spot-perps-amount', '1'),
    button: 'spot-perps-submit',
    sends: 'transfer',
  },
  'fast withdrawal': {
    arrange: () => {
      signedIn();
      useWithdrawStore.setState({ isModalOpen: true });
      return <FastWithdrawForm />;
    },
    before: async () => {
      type('fast-withdraw-amount', '10');
      await waitFor(() => expect(screen.getByTestId('fast-withdraw-submit')).not.toBeDisabled());
    },
    button: 'fast-withdraw-submit',
    sends: 'fast withdrawal',
  },
  'secure withdrawal request': {
    arrange: () => {
      signedIn();
      return <SecureWithdrawForm />;
    },
    before: async () => {
      await screen.findByTestId('secure-withdraw-amount');
      type('secure-withdraw-amount', '10');
    },
    button: 'secure-withdraw-submit',
    sends: 'withdraw',
  },
  'claim of a pending balance on Ethereum': {
    arrange: () => {
      world.pending = { 3: '5' };
      signedIn();
      return <SecureWithdrawForm />;
    },
    before: () => screen.findByTestId('claim-3'),
    button: 'claim-3',
    sends: 'claim',
  },
  'deposit from the connected wallet': {
    arrange: () => {
      signedIn();
      useDepositFlowStore.setState({ step: 'fill', token: USDC_TOKEN, depositMethod: 'connected' });
      return <FillView />;
    },
    before: async () => {
      await waitFor(() => expect(screen.getByTestId('deposit-balance')).toHaveTextContent('100'));
      type('deposit-amount', '10');
    },
    button: 'deposit-submit',
    sends: 'contract deposit',
  },
  'deposit address for an outside account': {
    arrange: () => {
      signedIn();
      useDepositFlowStore.setState({ step: 'fillExternal', token: USDC_TOKEN, depositMethod: 'external' });
      return <FillExternalView />;
    },
    before: () => fireEvent.click(screen.getByTestId('deposit-confirm-usdc')),
    button: 'deposit-show-address',
    sends: 'intent address',
  },
  'gateway console run': {
    arrange: () => {
      signedIn();
      return <GatewayCard row={gatewayFunctions.find((r) => r.name === 'cancelAllOrders')!} />;
    },
    before: () => click('gateway-cancelAllOrders-toggle'),
    button: 'gateway-cancelAllOrders-run',
    sends: 'contract cancel all orders',
  },
  'gateway console key change': {
    arrange: () => {
      signedIn();
      return <GatewayCard row={gatewayFunctions.find((r) => r.name === 'changePubKey')!} />;
    },
    before: () => click('gateway-changePubKey-toggle'),
    button: 'gateway-changePubKey-run',
    sends: 'contract key change',
  },
  // Pools and staking
  'create public pool': {
    arrange: () => {
      signedIn();
      return <CreatePublicPoolModalContent onDone={() => {}} />;
    },
    before: () => {
      type('create-pool-name', 'Alpha Pool');
      type('create-pool-deposit', '1000');
    },
    button: 'create-pool-submit',
    sends: 'create pool',
  },
  'edit public pool': {
    arrange: () => {
      signedIn();
      return <PublicPoolOperatorActions pool={POOL} record={poolAccount} info={poolAccount.pool_info ?? undefined} />;
    },
    before: async () => {
      click('edit-pool-open');
      type('edit-pool-fee', '5');
    },
    button: 'edit-pool-save',
    sends: 'update pool',
  },
  'freeze public pool': {
    arrange: () => {
      signedIn();
      return <PublicPoolOperatorActions pool={POOL} record={poolAccount} info={poolAccount.pool_info ?? undefined} />;
    },
    before: () => click('freeze-pool-open'),
    button: 'freeze-pool-confirm',
    sends: 'update pool',
  },
  'pool deposit': {
    arrange: () => {
      signedIn();
      return <PublicPoolDepositForm pool={POOL} record={poolAccount} onDone={() => {}} />;
    },
    before: () => type('pool-deposit-amount', '10'),
    button: 'pool-deposit-submit',
    sends: 'mint shares',
  },
  'pool withdrawal': {
    arrange: () => {
      signedIn();
      holding(POOL, 100_000);
      return <PublicPoolWithdrawForm pool={POOL} record={othersPool} onDone={() => {}} />;
    },
    before: () => type('pool-withdraw-amount', '10'),
    button: 'pool-withdraw-submit',
    sends: 'burn shares',
  },
  'pool withdrawal of a small holding': {
    arrange: () => {
      signedIn();
      holding(POOL, 4_000);
      return <PublicPoolWithdrawForm pool={POOL} record={othersPool} onDone={() => {}} />;
    },
    button: 'pool-withdraw-all',
    sends: 'burn shares',
  },
  stake: {
    arrange: () => {
      signedIn();
      return <StakePoolStakeForm pool={STAKING_POOL} price={1} frozen={false} onDone={() => {}} />;
    },
    before: () => type('stake-amount', '10'),
    button: 'stake-submit',
    sends: 'stake',
  },
  unstake: {
    arrange: () => {
      signedIn();
      holding(STAKING_POOL, 1_000);
      return <StakePoolUnstakeForm pool={STAKING_POOL} price={1} frozen={false} onDone={() => {}} />;
    },
    before: () => type('unstake-amount', '10'),
    button: 'unstake-submit',
    sends: 'unstake',
  },
  'unstake of a small stake': {
    arrange: () => {
      signedIn();
      holding(STAKING_POOL, 1);
      return <StakePoolUnstakeForm pool={STAKING_POOL} price={1} frozen={false} onDone={() => {}} />;
    },
    button: 'unstake-all',
    sends: 'unstake',
  },
  'fee-credit lease': {
    arrange: () => {
      signedIn({ accountLimits: { effective_qrn_stakes: '2000', leased_qrn: '0' } });
      queryClient.setQueryData(['leaseOptions'], { options: [{ duration_days: 30, annual_rate: 12 }], incentives: 9 });
      return <LeaseModalContent onDone={() => {}} />;
    },
    before: () => type('lease-amount', '10000'),
    button: 'lease-pay',
    sends: 'lease',
  },
  // Strategies, referrals, sub-accounts, sign-in, quote requests
  'strategy launch': {
    arrange: () => {
      signedIn({ sizeInputValue: '1', runtimeHours: '1', runtimeMinutes: '0' });
      return <LaunchButton />;
    },
    button: 'launch',
    sends: 'launch strategy',
  },
  'invite button, making the code first': {
    arrange: () => {
      signedIn();
      return <ReferralShareButton />;
    },
    button: 'referral-share-button',
    sends: 'create referral code',
  },
  'customize referral code, making the code first': {
    arrange: () => {
      signedIn();
      return <CustomizeReferralCodeButton />;
    },
    before: () => waitFor(() => expect(screen.getByTestId('customize-referral-code')).not.toBeDisabled()),
    button: 'customize-referral-code',
    sends: 'create referral code',
  },
  'custom referral code, invite dialog': {
    arrange: () => {
      signedIn();
      queryClient.setQueryData(referralInfoKey(5), { code: 200, referral_code: 'ABCD' });
      return <ReferralInfoContent />;
    },
    before: () => type('custom-referral-code-input', 'NEWCODE'),
    button: 'custom-referral-code-save',
    sends: 'update referral code',
  },
  'custom referral code, referrals page': {
    arrange: () => {
      signedIn();
      queryClient.setQueryData(referralInfoKey(5), { code: 200, referral_code: 'ABCD' });
      return <CustomReferralCodeForm />;
    },
    before: () => type('custom-referral-code-input', 'NEWCODE'),
    button: 'custom-referral-code-save',
    sends: 'update referral code',
  },
  'referral code entry': {
    arrange: () => {
      signedIn();
      writeReferralCode('ABCD');
      return <ReferralCodeEntry />;
    },
    before: () => type('referral-entry-telegram', '@me'),
    button: 'referral-entry-submit',
    sends: 'use referral code',
  },
  'sub-account rename': {
    arrange: () => {
      signedIn();
      return <SubAccountRename accountIndex={7} storedName="Savings" />;
    },
    before: () => {
      click('rename-sub-account-7');
      type('sub-account-name-input', 'Spending');
    },
    button: 'rename-sub-account-confirm',
    sends: 'save account metadata',
  },
  authenticate: {
    arrange: () => {
      signedIn();
      return <AuthenticateDialog deps={authDeps} signOut={async () => {}} />;
    },
    button: 'auth-main',
    sends: 'create API key',
  },
  'quote request': {
    arrange: () => {
      signedIn({ sizeInputValue: '1' });
      return (
        <RfqProvider>
          <RequestQuoteButton />
        </RfqProvider>
      );
    },
    button: 'request-quote',
    sends: 'request quote',
  },
};

const depositFlow = useDepositFlowStore.getState();
const withdrawFlow = useWithdrawStore.getState();
beforeEach(() => {
  sent.length = 0;
  world.asset = { assetId: 3, routeType: RouteType.Perps, balance: 100 };
  world.pending = {};
  queryClient.setQueryData(['geoLocation'], false);
});
afterEach(() => {
  // Unmounted first: the stores below go back to where they began.
  cleanup();
  resetStore();
  queryClient.clear();
  localStorage.clear();
  useDepositFlowStore.setState(depositFlow, true);
  useWithdrawStore.setState(withdrawFlow, true);
});

test.each(Object.keys(ROWS))('%s: two clicks in one tick send once', async (name) => {
  const row = ROWS[name];
  render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter>
        <TooltipProvider>{row.arrange()}</TooltipProvider>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  await row.before?.();
  const button = (typeof row.button === 'string' ? screen.getByTestId(row.button) : row.button()) as HTMLButtonElement;
  expect(button.disabled).toBe(false);
  act(() => {
    button.click();
    button.click();
  });
  await waitFor(() => expect(sent).toEqual([row.sends]));
  // Any second send would have left at the click; let the first settle and look again.
  await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
  expect(sent).toEqual([row.sends]);
  await row.settled?.();
});
