#!/usr/bin/env node
// Writes the front end's interface of the rollup's main contract (web/app/funds/contracts/mainContractAbi.ts).
// Every entry the local stand-in contract also has is taken from its compiled interface; the operator's and
// the chain's own entries, which the stand-in does not model, come from OPERATOR_ENTRIES below.
// `--check` writes nothing and fails when the file is not what this would write.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { compileContracts } from '../devnet/ethereum/compile.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const web = join(here, '..', 'web');
const webRequire = createRequire(join(web, 'package.json'));
// viem's own signature grammar (it reads these texts back with parseAbi).
const { formatAbiItem, parseAbi } = webRequire('abitype');
const prettier = webRequire('prettier');
export const TARGET = join(web, 'app/funds/contracts/mainContractAbi.ts');

/** The contract's entries by kind and name, in the order the file lists them. */
export const FUNCTIONS = [
  // what the client calls
  'deposit', 'withdraw', 'withdrawPendingBalance', 'changePubKey', 'createOrder', 'cancelAllOrders', 'burnShares', 'transferERC20',
  'getPendingBalance', 'addressToAccountIndex', 'stateRootUpdates', 'storedBatchHashes',
  'MAX_ACCOUNT_INDEX', 'MAX_MASTER_ACCOUNT_INDEX', 'NIL_ACCOUNT_INDEX', 'MAX_ORDER_BASE_AMOUNT', 'MIN_ORDER_BASE_AMOUNT', 'MAX_ORDER_QUOTE_AMOUNT',
  'MAX_API_KEY_INDEX', 'MIN_ASSET_INDEX', 'MAX_ASSET_INDEX', 'NATIVE_ASSET_INDEX', 'USDC_ASSET_INDEX', 'MAX_PERPS_MARKET_INDEX',
  'MIN_SPOT_MARKET_INDEX', 'MAX_SPOT_MARKET_INDEX', 'MIN_ORDER_PRICE', 'MAX_ORDER_PRICE', 'MAX_BATCH_DEPOSIT_LENGTH', 'MAX_DEPOSIT_CAP_TICKS',
  'MIN_POOL_SHARES_TO_MINT_OR_BURN', 'MAX_POOL_SHARES_TO_MINT_OR_BURN', 'MAX_TICK_SIZE', 'PRIORITY_EXPIRATION',
  'committedBatchesCount', 'committedPriorityRequestCount', 'executedBatchesCount', 'executedOnChainBatchesCount', 'executedPriorityRequestCount',
  'openPriorityRequestCount', 'pendingOnChainBatchesCount', 'verifiedBatchesCount', 'verifiedPriorityRequestCount', 'lastVerifiedEndBlockNumber',
  'lastAccountIndex', 'stateRoot', 'validiumRoot', 'lastVerifiedStateRoot', 'lastVerifiedValidiumRoot', 'desertMode', 'treasury', 'insuranceFundOperator',
  // the operator's and the chain's own; nothing in the client calls them
  'commitBatch', 'verifyBatch', 'executeBatches', 'revertBatches', 'updateStateRoot', 'createMarket', 'updateMarket', 'registerAsset',
  'registerAssetConfig', 'updateAsset', 'updateAssetConfig', 'setTreasury', 'setInsuranceFundOperator', 'initialize', 'upgrade', 'transferETH',
  'depositBatch', 'activateDesertMode', 'performDesert', 'cancelOutstandingDepositsForDesertMode', 'getPendingBalanceLegacy',
  'withdrawPendingBalanceLegacy', 'assetConfigs', 'tokenToAssetIndex', 'NIL_ORDER_BASE_AMOUNT', '__DEPRECATED_stateRootUpdates',
];
export const EVENTS = [
  'BatchCommit', 'BatchVerification', 'BatchesExecuted', 'BatchesRevert', 'BurnShares', 'CancelAllOrders', 'ChangePubKey', 'CreateMarket',
  'CreateOrder', 'Deposit', 'DesertMode', 'Initialized', 'InsuranceFundOperatorUpdate', 'NewPriorityRequest', 'RegisterAsset',
  'RegisterAssetConfig', 'StateRootUpdate', 'TreasuryUpdate', 'UpdateAsset', 'UpdateAssetConfig', 'UpdateMarket', 'Withdraw', 'WithdrawPending',
];

/** The entries the stand-in does not have: the implementation's constructor (it is deployed behind a proxy and
 * set up by `initialize`), the operator's functions, and the events of batches, markets, assets and settings. */
const OPERATOR_ENTRIES = [
  'constructor()',
  'function commitBatch(bytes _newBatchData, bytes _lastStoredBatch)',
  'function verifyBatch(bytes _batch, bytes _proof)',
  'function executeBatches(bytes[] _batches, bytes[] _onChainOperationsPubData)',
  'function revertBatches(bytes[] _batchesToRevert)',
  'function updateStateRoot(bytes _lastStoredBatch, bytes32 _stateRoot, bytes32 _validiumRoot)',
  'function createMarket(uint16 _marketIndex, bytes _marketParams)',
  'function updateMarket(uint16 _marketIndex, bytes _marketParams)',
  'function registerAsset(uint16 _assetIndex, address _tokenAddress)',
  'function registerAssetConfig(uint16 _assetIndex, bytes _assetConfig)',
  'function updateAsset(uint16 _assetIndex, address _tokenAddress)',
  'function updateAssetConfig(uint16 _assetIndex, bytes _assetConfig)',
  'function setTreasury(address _treasury)',
  'function setInsuranceFundOperator(address _insuranceFundOperator)',
  'function initialize(bytes _initializationParameters)',
  'function upgrade(bytes _upgradeParameters)',
  'function transferETH(address _to, uint256 _amount, uint256 _maxAmount) returns (uint256)',
  'function depositBatch(address[] _to, uint16[] _assetIndex, uint8[] _routeType, uint256[] _amount) payable',
  'function activateDesertMode() returns (bool)',
  'function performDesert(bytes _accountData, bytes _proof)',
  'function cancelOutstandingDepositsForDesertMode(uint64 _n, bytes[] _depositsPubData)',
  'function getPendingBalanceLegacy(address _owner, uint16 _assetIndex) view returns (uint128)',
  'function withdrawPendingBalanceLegacy(address _owner, uint16 _assetIndex, uint128 _baseAmount)',
  'function assetConfigs(uint16) view returns (address tokenAddress, uint128 tickSize, uint128 depositCapTicks, uint8 withdrawalsEnabled)',
  'function tokenToAssetIndex(address) view returns (uint16)',
  'function NIL_ORDER_BASE_AMOUNT() view returns (uint48)',
  'function __DEPRECATED_stateRootUpdates(uint64) view returns (bytes32)',
  'event BatchCommit(uint64 batchNumber, uint32 batchSize, uint64 endBlockNumber)',
  'event BatchVerification(uint64 batchNumber, uint32 batchSize, uint64 endBlockNumber)',
  'event BatchesExecuted(uint64 batchNumber, uint64 endBlockNumber)',
  'event BatchesRevert(uint64 newTotalBatchesCommitted)',
  'event BurnShares(uint48 accountIndex, uint48 publicPoolIndex, uint64 shareAmount)',
  'event CancelAllOrders(uint48 accountIndex)',
  'event ChangePubKey(uint48 accountIndex, uint8 apiKeyIndex, bytes pubKey)',
  'event CreateMarket(uint16 marketIndex, bytes marketParams)',
  'event CreateOrder(uint48 accountIndex, uint16 marketIndex, uint48 baseAmount, uint32 price, uint8 isAsk, uint8 orderType)',
  'event DesertMode()',
  'event Initialized(uint64 version)',
  'event InsuranceFundOperatorUpdate(address insuranceFundOperator)',
  'event RegisterAsset(uint16 assetIndex, address tokenAddress)',
  'event RegisterAssetConfig(uint16 assetIndex, bytes assetConfig)',
  'event StateRootUpdate(uint64 batchNumber, bytes32 stateRoot, bytes32 validiumRoot)',
  'event TreasuryUpdate(address treasury)',
  'event UpdateAsset(uint16 assetIndex, address tokenAddress)',
  'event UpdateAssetConfig(uint16 assetIndex, bytes assetConfig)',
  'event UpdateMarket(uint16 marketIndex, bytes marketParams)',
];

const nameOf = (item) => (item.type === 'constructor' ? 'constructor' : item.name);

/** The file's entries as signature texts: constructor, functions, events, then every custom error the stand-in names. */
export function mainContractEntries(standInAbi) {
  const own = new Map(standInAbi.map((item) => [`${item.type}:${nameOf(item)}`, item]));
  const operator = new Map(parseAbi(OPERATOR_ENTRIES).map((item) => [`${item.type}:${nameOf(item)}`, item]));
  // The stand-in's constructor takes its token's address, a deployment detail of its own.
  const pick = (type, name) => {
    const item = type === 'constructor' ? operator.get('constructor:constructor') : (own.get(`${type}:${name}`) ?? operator.get(`${type}:${name}`));
    if (!item) throw new Error(`No ${type} ${name} in the stand-in's interface or the operator's entries`);
    return formatAbiItem(item);
  };
  const errors = standInAbi.filter((item) => item.type === 'error' && item.name.startsWith('ZkQuorlin_')).map((item) => item.name).sort();
  return [
    pick('constructor', 'constructor'),
    ...FUNCTIONS.map((name) => pick('function', name)),
    ...EVENTS.map((name) => pick('event', name)),
    ...errors.map((name) => pick('error', name)),
  ];
}

/** The file as the project's formatter leaves it. */
export async function mainContractSource(standInAbi) {
  const lines = mainContractEntries(standInAbi).map((entry) => `  '${entry}',`);
  const text = [
    '// The rollup main contract\'s interface, carried whole: the user\'s writes, the views and constants the',
    '// client reads, the operator\'s own functions, every event of its log and every custom error, so a',
    '// reverted call names its error. Written by scripts/main-contract-abi.mjs; change it there.',
    "import { parseAbi } from 'viem';",
    '',
    'export const mainContractAbi = parseAbi([',
    ...lines,
    ']);',
    '',
  ].join('\n');
  return prettier.format(text, { ...(await prettier.resolveConfig(TARGET)), filepath: TARGET });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const source = await mainContractSource(compileContracts().ZkQuorlinStandIn.abi);
  if (process.argv.includes('--check')) {
    if (readFileSync(TARGET, 'utf8') !== source) {
      console.error(`${TARGET} is not what scripts/main-contract-abi.mjs writes; run it`);
      process.exit(1);
    }
  } else {
    writeFileSync(TARGET, source);
    console.log(`wrote ${TARGET}`);
  }
}
