// The console's fixed table: one row per contract function it offers, in display order. The
// page builds every form from this table; nothing else decides what a card shows.

type GatewayInputType = 'address' | 'number' | 'select' | 'custom';
type GatewayCustomComponent = 'marketSelect' | 'assetSelect' | 'chainTokenSelect' | 'priceInput';

export interface GatewayInput {
  label: string;
  placeholder: string;
  required: boolean;
  type: GatewayInputType;
  options?: { value: string; label: string }[];
  customComponent?: GatewayCustomComponent;
  /** A whole number for the contract (its uint16, uint48 and uint64 fields): a fraction is refused, never rounded. */
  integer?: boolean;
}

export interface GatewayFunction {
  name: string;
  description: string;
  type: 'read' | 'write';
  inputs: GatewayInput[];
}

const ROUTE_OPTIONS = [
  { value: '0', label: 'Perps' },
  { value: '1', label: 'Spot' },
];
const RESCUE_CHAINS = [
  { value: '1', label: 'Ethereum' },
  { value: '42161', label: 'Arbitrum' },
  { value: '8453', label: 'Base' },
  { value: '43114', label: 'Avalanche' },
  { value: '56', label: 'Binance Smart Chain' },
];

const input = (label: string, type: GatewayInputType, placeholder = '', extra: Partial<GatewayInput> = {}): GatewayInput => ({
  label,
  placeholder,
  required: true,
  type,
  ...extra,
});
const whole = (label: string, placeholder: string) => input(label, 'number', placeholder, { integer: true });
const accountIndex = (placeholder = 'Account index (uint48)') => whole('AccountIndex', placeholder);
const assetSelect = input('Asset', 'custom', 'Select asset', { customComponent: 'assetSelect' });

const WRITE_ROWS: GatewayFunction[] = [
  {
    name: 'rescueTokens',
    type: 'write',
    description: 'Rescue wrongly sent ERC20 tokens from the claim contract to your L1 address.',
    inputs: [
      input('Quorlin Recipient', 'address', 'Your L1 address (0x...)'),
      input('Chain', 'select', 'Select chain', { options: RESCUE_CHAINS }),
      input('Token', 'custom', 'Select token', { customComponent: 'chainTokenSelect' }),
    ],
  },
  {
    name: 'burnShares',
    type: 'write',
    description: 'Burn shares from a public pool.',
    inputs: [accountIndex(), whole('PublicPoolIndex', 'Public pool index (uint48)'), whole('ShareAmount', 'Share amount (uint64)')],
  },
  { name: 'cancelAllOrders', type: 'write', description: 'Cancel all orders for an account.', inputs: [accountIndex()] },
  { name: 'changePubKey', type: 'write', description: 'Change the public key for an account.', inputs: [] },
  {
    name: 'createOrder',
    type: 'write',
    description: 'Create a new order in the market. Reduce only, time in force: immediate or cancel',
    inputs: [
      accountIndex(),
      input('Market', 'custom', 'Select market', { customComponent: 'marketSelect' }),
      input('BaseAmount', 'number', 'Position size in base units'),
      input('Price', 'custom', 'Order price in USDC', { customComponent: 'priceInput' }),
      input('IsAsk', 'select', 'Select side', {
        options: [
          { value: '0', label: 'Long (Buy)' },
          { value: '1', label: 'Short (Sell)' },
        ],
      }),
      input('OrderType', 'select', 'Select order type', {
        options: [
          { value: '0', label: 'Limit' },
          { value: '1', label: 'Market' },
        ],
      }),
    ],
  },
  {
    // The contract credits the connected wallet whatever is typed, so no recipient field is offered.
    name: 'deposit',
    type: 'write',
    description: 'Deposit USDC to your Quorlin account.',
    inputs: [
      input('RouteType', 'select', 'Select route', { options: ROUTE_OPTIONS }),
      assetSelect,
      input('Amount', 'number', 'Amount in Asset'),
    ],
  },
  {
    name: 'withdraw',
    type: 'write',
    description: 'Withdraw assets from your Quorlin account.',
    inputs: [
      accountIndex(),
      input('RouteType', 'select', 'Select route', { options: ROUTE_OPTIONS }),
      assetSelect,
      input('BaseAmount', 'number', 'Amount'),
    ],
  },
  {
    name: 'withdrawPendingBalance',
    type: 'write',
    description: 'Withdraw pending balance to your wallet.',
    inputs: [input('Owner', 'address', 'Your L1 address (0x...)'), assetSelect, input('Amount', 'number', 'Amount')],
  },
];

const read = (name: string, description: string, inputs: GatewayInput[] = []): GatewayFunction => ({
  name,
  description,
  type: 'read',
  inputs,
});
const index = () => whole('index', 'Index (uint64)');

const READ_ROWS: GatewayFunction[] = [
  read('INSURANCE_FUND_OPERATOR_ACCOUNT_INDEX', 'Get the account index of the insurance fund operator.'),
  read('MAX_ACCOUNT_INDEX', 'Get the maximum account index.'),
  read('MAX_API_KEY_INDEX', 'Get the maximum API key index.'),
  read('MAX_BATCH_DEPOSIT_LENGTH', 'Get the maximum number of deposits in one batch.'),
  read('MIN_ASSET_INDEX', 'Get the minimum asset index.'),
  read('NATIVE_ASSET_INDEX', 'Get the native asset index that represents the base chain native asset (ETH).'),
  read('USDC_ASSET_INDEX', 'Get the USDC asset index.'),
  read('MAX_ASSET_INDEX', 'Get the maximum asset index.'),
  read('MAX_TICK_SIZE', 'Get the maximum tick size.'),
  read('MAX_DEPOSIT_CAP_TICKS', 'Get the maximum deposit cap in ticks.'),
  read('MAX_PERPS_MARKET_INDEX', 'Get the maximum perpetuals market index.'),
  read('MIN_SPOT_MARKET_INDEX', 'Get the minimum spot market index.'),
  read('MAX_SPOT_MARKET_INDEX', 'Get the maximum spot market index.'),
  read('MAX_MASTER_ACCOUNT_INDEX', 'Get the maximum master account index.'),
  read('MAX_ORDER_BASE_AMOUNT', 'Get the maximum order base amount.'),
  read('MAX_ORDER_PRICE', 'Get the maximum order price.'),
  read('MAX_POOL_SHARES_TO_MINT_OR_BURN', 'Get the maximum pool shares to mint or burn.'),
  read('MAX_ORDER_QUOTE_AMOUNT', 'Get the maximum order quote amount.'),
  read('MIN_ORDER_BASE_AMOUNT', 'Get the minimum order base amount.'),
  read('MIN_ORDER_PRICE', 'Get the minimum order price.'),
  read('MIN_POOL_SHARES_TO_MINT_OR_BURN', 'Get the minimum pool shares to mint or burn.'),
  read('NIL_ACCOUNT_INDEX', 'Get the nil account index.'),
  read('PRIORITY_EXPIRATION', 'Get the priority request expiration period.'),
  read('TREASURY_ACCOUNT_INDEX', 'Get the treasury account index.'),
  read('addressToAccountIndex', 'Get the account index of an address.', [input('address', 'address', 'Address (0x...)')]),
  read('committedBatchesCount', 'Get the number of committed batches.'),
  read('committedPriorityRequestCount', 'Get the number of committed priority requests.'),
  read('desertMode', 'Check if the system is in desert mode.'),
  read('executedBatchesCount', 'Get the number of executed batches.'),
  read('executedOnChainBatchesCount', 'Get the number of executed on-chain batches.'),
  read('executedPriorityRequestCount', 'Get the number of executed priority requests.'),
  read('getPendingBalance', 'Get the pending balance of your wallet for an asset.', [whole('_assetIndex', 'Asset index (uint16)')]),
  read('insuranceFundOperator', 'Get the insurance fund operator address.'),
  read('lastVerifiedEndBlockNumber', 'Get the end block number of the last verified batch.'),
  read('lastVerifiedStateRoot', 'Get the last verified state root.'),
  read('lastVerifiedValidiumRoot', 'Get the last verified validium root.'),
  read('openPriorityRequestCount', 'Get the number of open priority requests.'),
  read('pendingOnChainBatchesCount', 'Get the number of pending on-chain batches.'),
  read('stateRoot', 'Get the current state root.'),
  read('stateRootUpdates', 'Get the state root update at an index.', [index()]),
  read('storedBatchHashes', 'Get the stored batch hash at an index.', [index()]),
  read('lastAccountIndex', 'Index of the last registered account in the network including the system accounts.'),
  read('treasury', 'Get the treasury address.'),
  read('validiumRoot', 'Get the current validium root.'),
  read('verifiedBatchesCount', 'Get the number of verified batches.'),
  read('verifiedPriorityRequestCount', 'Get the number of verified priority requests.'),
];

export const gatewayFunctions: GatewayFunction[] = [...WRITE_ROWS, ...READ_ROWS];
