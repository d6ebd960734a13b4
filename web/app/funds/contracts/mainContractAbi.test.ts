// The main contract's interface is carried whole: every function, event and error of the contract, the
// ones the client calls with their exact signatures, and the file is what its generator writes from the
// local stand-in contract.
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import { parseAbi, type AbiEvent, type AbiFunction } from 'viem';
import { describe, expect, test } from 'vitest';
import { mainContractAbi } from './mainContractAbi';

const CLIENT_FUNCTIONS = [
  'function deposit(address _to, uint16 _assetIndex, uint8 _routeType, uint256 _amount) payable',
  'function withdraw(uint48 _accountIndex, uint16 _assetIndex, uint8 _routeType, uint64 _baseAmount)',
  'function withdrawPendingBalance(address _owner, uint16 _assetIndex, uint128 _baseAmount)',
  'function changePubKey(uint48 _accountIndex, uint8 _apiKeyIndex, bytes _pubKey)',
  'function createOrder(uint48 _accountIndex, uint16 _marketIndex, uint48 _baseAmount, uint32 _price, uint8 _isAsk, uint8 _orderType)',
  'function cancelAllOrders(uint48 _accountIndex)',
  'function burnShares(uint48 _accountIndex, uint48 _publicPoolIndex, uint64 _shareAmount)',
  'function transferERC20(address _token, address _to, uint256 _amount, uint256 _maxAmount) returns (uint256)',
  'function getPendingBalance(address _owner, uint16 _assetIndex) view returns (uint128)',
  'function addressToAccountIndex(address) view returns (uint48)',
  'function stateRootUpdates(uint64) view returns (bytes32)',
  'function storedBatchHashes(uint64) view returns (bytes32)',
  ...[
    'MAX_ACCOUNT_INDEX',
    'MAX_MASTER_ACCOUNT_INDEX',
    'NIL_ACCOUNT_INDEX',
    'MAX_ORDER_BASE_AMOUNT',
    'MIN_ORDER_BASE_AMOUNT',
    'MAX_ORDER_QUOTE_AMOUNT',
  ].map((n) => `function ${n}() view returns (uint48)`),
  'function MAX_API_KEY_INDEX() view returns (uint8)',
  ...[
    'MIN_ASSET_INDEX',
    'MAX_ASSET_INDEX',
    'NATIVE_ASSET_INDEX',
    'USDC_ASSET_INDEX',
    'MAX_PERPS_MARKET_INDEX',
    'MIN_SPOT_MARKET_INDEX',
    'MAX_SPOT_MARKET_INDEX',
  ].map((n) => `function ${n}() view returns (uint16)`),
  ...['MIN_ORDER_PRICE', 'MAX_ORDER_PRICE'].map((n) => `function ${n}() view returns (uint32)`),
  ...['MAX_BATCH_DEPOSIT_LENGTH', 'MAX_DEPOSIT_CAP_TICKS', 'MIN_POOL_SHARES_TO_MINT_OR_BURN', 'MAX_POOL_SHARES_TO_MINT_OR_BURN'].map(
    (n) => `function ${n}() view returns (uint64)`,
  ),
  'function MAX_TICK_SIZE() view returns (uint128)',
  'function PRIORITY_EXPIRATION() view returns (uint256)',
  ...[
    'committedBatchesCount',
    'committedPriorityRequestCount',
    'executedBatchesCount',
    'executedOnChainBatchesCount',
    'executedPriorityRequestCount',
    'openPriorityRequestCount',
    'pendingOnChainBatchesCount',
    'verifiedBatchesCount',
    'verifiedPriorityRequestCount',
    'lastVerifiedEndBlockNumber',
  ].map((n) => `function ${n}() view returns (uint64)`),
  'function lastAccountIndex() view returns (uint48)',
  ...['stateRoot', 'validiumRoot', 'lastVerifiedStateRoot', 'lastVerifiedValidiumRoot'].map(
    (n) => `function ${n}() view returns (bytes32)`,
  ),
  'function desertMode() view returns (bool)',
  'function treasury() view returns (address)',
  'function insuranceFundOperator() view returns (address)',
];
const OPERATOR_FUNCTIONS = [
  'commitBatch',
  'verifyBatch',
  'executeBatches',
  'revertBatches',
  'updateStateRoot',
  'createMarket',
  'updateMarket',
  'registerAsset',
  'registerAssetConfig',
  'updateAsset',
  'updateAssetConfig',
  'setTreasury',
  'setInsuranceFundOperator',
  'initialize',
  'upgrade',
  'transferETH',
  'depositBatch',
  'activateDesertMode',
  'performDesert',
  'cancelOutstandingDepositsForDesertMode',
  'getPendingBalanceLegacy',
  'withdrawPendingBalanceLegacy',
  'assetConfigs',
  'tokenToAssetIndex',
  'NIL_ORDER_BASE_AMOUNT',
  '__DEPRECATED_stateRootUpdates',
];
const SIGNED_EVENTS = [
  'event Deposit(uint48 toAccountIndex, address toAddress, uint16 assetIndex, uint8 routeType, uint128 baseAmount)',
  'event NewPriorityRequest(address sender, uint64 serialId, uint8 pubdataType, bytes pubData, uint64 expirationTimestamp)',
  'event Withdraw(uint48 accountIndex, uint16 assetIndex, uint8 routeType, uint64 baseAmount)',
  'event WithdrawPending(address owner, uint16 assetIndex, uint128 baseAmount)',
];
const OTHER_EVENTS = [
  'BatchCommit',
  'BatchVerification',
  'BatchesExecuted',
  'BatchesRevert',
  'BurnShares',
  'CancelAllOrders',
  'ChangePubKey',
  'CreateMarket',
  'CreateOrder',
  'DesertMode',
  'Initialized',
  'InsuranceFundOperatorUpdate',
  'RegisterAsset',
  'RegisterAssetConfig',
  'StateRootUpdate',
  'TreasuryUpdate',
  'UpdateAsset',
  'UpdateAssetConfig',
  'UpdateMarket',
];

const ofType = <T>(type: string) => mainContractAbi.filter((item) => item.type === type) as unknown as T[];
const functions = ofType<AbiFunction>('function');
const events = ofType<AbiEvent>('event');
const errors = ofType<{ name: string; inputs: { type: string }[] }>('error');
const byName = <T extends { name: string }>(items: T[], name: string) => items.filter((i) => i.name === name);

describe('the main contract interface', () => {
  test('holds one constructor, 78 functions, 23 events and 45 custom errors, each once', () => {
    expect(ofType('constructor')).toHaveLength(1);
    const clientNames = parseAbi(CLIENT_FUNCTIONS).map((f) => (f as AbiFunction).name);
    expect(functions.map((f) => f.name).sort()).toEqual([...clientNames, ...OPERATOR_FUNCTIONS].sort());
    expect(events.map((e) => e.name).sort()).toEqual([...parseAbi(SIGNED_EVENTS).map((e) => (e as AbiEvent).name), ...OTHER_EVENTS].sort());
    expect(errors).toHaveLength(45);
    expect(new Set(errors.map((e) => e.name)).size).toBe(45);
    expect(errors.every((e) => e.name.startsWith('ZkQuorlin_'))).toBe(true);
    expect(errors.filter((e) => e.inputs.length > 0).map((e) => [e.name, e.inputs.map((i) => i.type)])).toEqual([
      ['ZkQuorlin_InvalidBlobCount', ['uint256']],
    ]);
  });

  test.each(CLIENT_FUNCTIONS)('%s', (signature) => {
    const [expected] = parseAbi([signature]) as unknown as AbiFunction[];
    expect(byName(functions, expected.name)).toEqual([expected]);
  });

  test.each(SIGNED_EVENTS)('%s', (signature) => {
    const [expected] = parseAbi([signature]) as unknown as AbiEvent[];
    expect(byName(events, expected.name)).toEqual([expected]);
  });

  test("is what its generator writes from the stand-in contract's compiled interface", () => {
    expect(() =>
      execFileSync('node', [resolve(__dirname, '../../../../scripts/main-contract-abi.mjs'), '--check'], { stdio: 'pipe' }),
    ).not.toThrow();
  }, 120_000);
});
