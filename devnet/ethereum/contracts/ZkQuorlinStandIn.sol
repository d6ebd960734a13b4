// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

interface IToken {
    function transferFrom(address from, address to, uint256 amount) external returns (bool);
    function transfer(address to, uint256 amount) external returns (bool);
}

/// The rollup's main contract as the client sees it on the local chain: it takes deposits,
/// queues the wallet's own requests as events, and pays out pending balances that the
/// operator credits. The operator can make every write revert with a chosen error, so
/// tests see a decoded revert. Batches, proofs and desert mode are not modelled.
contract ZkQuorlinStandIn {
    error ZkQuorlin_AccountAlreadyPerformedDesertForAsset();
    error ZkQuorlin_BatchNotInOnChainQueue();
    error ZkQuorlin_CannotBeInitialisedByImpl();
    error ZkQuorlin_CannotExecuteNonVerifiedBatch();
    error ZkQuorlin_CannotRevertExecutedBatch();
    error ZkQuorlin_CannotRevertGenesisBatch();
    error ZkQuorlin_CannotVerifyNonCommittedBatch();
    error ZkQuorlin_CommitBatchPriorityRequestCountMismatch();
    error ZkQuorlin_DepositPubdataHashMismatch();
    error ZkQuorlin_DesertModeActive();
    error ZkQuorlin_DesertModeInactive();
    error ZkQuorlin_DesertVerifyProofFailed();
    error ZkQuorlin_ETHTransferFailed();
    error ZkQuorlin_ExecuteInputLengthGreaterThanPendingCount();
    error ZkQuorlin_ExecuteInputLengthMismatch();
    error ZkQuorlin_ImplCantDelegateToAddl();
    error ZkQuorlin_InsuranceFundOperatorCannotBeInUse();
    error ZkQuorlin_InsuranceFundOperatorCannotBeZero();
    error ZkQuorlin_InvalidAssetConfigParams();
    error ZkQuorlin_InvalidAssetIndex();
    error ZkQuorlin_InvalidBatchSize();
    error ZkQuorlin_InvalidBlobCommitmentParams();
    error ZkQuorlin_InvalidBlobCount(uint256 count);
    error ZkQuorlin_InvalidInitializeParameters();
    error ZkQuorlin_InvalidParamsForCancelOutstandingDeposits();
    error ZkQuorlin_InvalidPointEvaluationParams();
    error ZkQuorlin_InvalidPubDataLength();
    error ZkQuorlin_InvalidPubDataMode();
    error ZkQuorlin_InvalidPubDataType();
    error ZkQuorlin_InvalidUpgradeParameters();
    error ZkQuorlin_InvalidWithdrawAmount();
    error ZkQuorlin_NoOutstandingDepositsForCancelation();
    error ZkQuorlin_NonIncreasingBlockNumber();
    error ZkQuorlin_NonIncreasingTimestamp();
    error ZkQuorlin_OnChainOperationsHashMismatch();
    error ZkQuorlin_OnlyProxyCanCallUpgrade();
    error ZkQuorlin_OnlyZkQuorlin();
    error ZkQuorlin_PriorityRequestPrefixHashMismatch();
    error ZkQuorlin_RollUpBalanceBiggerThanMaxAmount();
    error ZkQuorlin_StoredBatchInfoMismatch();
    error ZkQuorlin_TransferredAmountNotMultipleOfTickSize();
    error ZkQuorlin_TreasuryCannotBeInUse();
    error ZkQuorlin_TreasuryCannotBeZero();
    error ZkQuorlin_VerifyBatchNotInOrder();
    error ZkQuorlin_VerifyBatchProofFailed();

    event Deposit(uint48 toAccountIndex, address toAddress, uint16 assetIndex, uint8 routeType, uint128 baseAmount);
    event Withdraw(uint48 accountIndex, uint16 assetIndex, uint8 routeType, uint64 baseAmount);
    event WithdrawPending(address owner, uint16 assetIndex, uint128 baseAmount);
    event NewPriorityRequest(address sender, uint64 serialId, uint8 pubdataType, bytes pubData, uint64 expirationTimestamp);

    uint48 public constant MAX_ACCOUNT_INDEX = 281474976710654;
    uint48 public constant MAX_MASTER_ACCOUNT_INDEX = 140737488355327;
    uint48 public constant NIL_ACCOUNT_INDEX = 281474976710655;
    uint48 public constant MAX_ORDER_BASE_AMOUNT = 281474976710655;
    uint48 public constant MIN_ORDER_BASE_AMOUNT = 1;
    uint48 public constant MAX_ORDER_QUOTE_AMOUNT = 281474976710655;
    uint8 public constant MAX_API_KEY_INDEX = 254;
    uint16 public constant MIN_ASSET_INDEX = 1;
    uint16 public constant MAX_ASSET_INDEX = 62;
    uint16 public constant NATIVE_ASSET_INDEX = 1;
    uint16 public constant USDC_ASSET_INDEX = 3;
    uint16 public constant MAX_PERPS_MARKET_INDEX = 254;
    uint16 public constant MIN_SPOT_MARKET_INDEX = 2048;
    uint16 public constant MAX_SPOT_MARKET_INDEX = 4094;
    uint32 public constant MIN_ORDER_PRICE = 1;
    uint32 public constant MAX_ORDER_PRICE = 4294967295;
    uint64 public constant MAX_BATCH_DEPOSIT_LENGTH = 1000;
    uint64 public constant MAX_DEPOSIT_CAP_TICKS = 18446744073709551615;
    uint64 public constant MIN_POOL_SHARES_TO_MINT_OR_BURN = 1;
    uint64 public constant MAX_POOL_SHARES_TO_MINT_OR_BURN = 1152921504606846975;
    uint128 public constant MAX_TICK_SIZE = 1000000000000000000;
    uint256 public constant PRIORITY_EXPIRATION = 1209600;

    uint64 public committedBatchesCount;
    uint64 public committedPriorityRequestCount;
    uint64 public executedBatchesCount;
    uint64 public executedOnChainBatchesCount;
    uint64 public executedPriorityRequestCount;
    uint64 public openPriorityRequestCount;
    uint64 public pendingOnChainBatchesCount;
    uint64 public verifiedBatchesCount;
    uint64 public verifiedPriorityRequestCount;
    uint64 public lastVerifiedEndBlockNumber;
    uint48 public lastAccountIndex;
    bytes32 public stateRoot;
    bytes32 public validiumRoot;
    bytes32 public lastVerifiedStateRoot;
    bytes32 public lastVerifiedValidiumRoot;
    bool public desertMode;
    address public treasury;
    address public insuranceFundOperator;
    address public operator;

    mapping(uint64 => bytes32) public stateRootUpdates;
    mapping(uint64 => bytes32) public storedBatchHashes;
    mapping(address => uint48) public addressToAccountIndex;
    mapping(uint16 => address) public assetTokens;
    mapping(address => mapping(uint16 => uint128)) private pending;
    bytes4 public forcedError;

    constructor(address usdc) {
        operator = msg.sender;
        treasury = msg.sender;
        insuranceFundOperator = msg.sender;
        assetTokens[USDC_ASSET_INDEX] = usdc;
    }

    modifier onlyOperator() {
        if (msg.sender != operator) revert ZkQuorlin_OnlyZkQuorlin();
        _;
    }

    // Every user write first replays the error the operator chose, if any.
    modifier open() {
        bytes4 chosen = forcedError;
        if (chosen != bytes4(0)) {
            assembly {
                mstore(0, chosen)
                revert(0, 4)
            }
        }
        _;
    }

    function forceError(bytes4 selector) external onlyOperator {
        forcedError = selector;
    }

    function registerAccount(address owner, uint48 accountIndex) external onlyOperator {
        addressToAccountIndex[owner] = accountIndex;
        if (accountIndex > lastAccountIndex) lastAccountIndex = accountIndex;
    }

    function creditPendingBalance(address owner, uint16 assetIndex, uint128 baseAmount) external onlyOperator {
        pending[owner][assetIndex] += baseAmount;
    }

    function getPendingBalance(address _owner, uint16 _assetIndex) external view returns (uint128) {
        return pending[_owner][_assetIndex];
    }

    function deposit(address _to, uint16 _assetIndex, uint8 _routeType, uint256 _amount) external payable open {
        if (_routeType > 1) revert ZkQuorlin_InvalidPubDataType();
        if (_amount == 0 || _amount > type(uint128).max) revert ZkQuorlin_RollUpBalanceBiggerThanMaxAmount();
        if (_assetIndex == NATIVE_ASSET_INDEX) {
            if (msg.value != _amount) revert ZkQuorlin_InvalidWithdrawAmount();
        } else {
            address token = assetTokens[_assetIndex];
            if (token == address(0) || msg.value != 0) revert ZkQuorlin_InvalidAssetIndex();
            IToken(token).transferFrom(msg.sender, address(this), _amount);
        }
        _queue(0x01, abi.encode(_to, _assetIndex, _routeType, _amount));
        emit Deposit(addressToAccountIndex[_to], _to, _assetIndex, _routeType, uint128(_amount));
    }

    function withdraw(uint48 _accountIndex, uint16 _assetIndex, uint8 _routeType, uint64 _baseAmount) external open {
        if (_baseAmount == 0) revert ZkQuorlin_InvalidWithdrawAmount();
        _queue(0x02, abi.encode(_accountIndex, _assetIndex, _routeType, _baseAmount));
        emit Withdraw(_accountIndex, _assetIndex, _routeType, _baseAmount);
    }

    function withdrawPendingBalance(address _owner, uint16 _assetIndex, uint128 _baseAmount) external open {
        uint128 available = pending[_owner][_assetIndex];
        if (_baseAmount == 0 || _baseAmount > available) revert ZkQuorlin_InvalidWithdrawAmount();
        pending[_owner][_assetIndex] = available - _baseAmount;
        if (_assetIndex == NATIVE_ASSET_INDEX) {
            (bool sent, ) = _owner.call{value: _baseAmount}("");
            if (!sent) revert ZkQuorlin_ETHTransferFailed();
        } else {
            IToken(assetTokens[_assetIndex]).transfer(_owner, _baseAmount);
        }
        emit WithdrawPending(_owner, _assetIndex, _baseAmount);
    }

    function changePubKey(uint48 _accountIndex, uint8 _apiKeyIndex, bytes calldata _pubKey) external open {
        if (_pubKey.length != 40) revert ZkQuorlin_InvalidPubDataLength();
        _queue(0x03, abi.encode(_accountIndex, _apiKeyIndex, _pubKey));
    }

    function createOrder(uint48 _accountIndex, uint16 _marketIndex, uint48 _baseAmount, uint32 _price, uint8 _isAsk, uint8 _orderType)
        external
        open
    {
        _queue(0x04, abi.encode(_accountIndex, _marketIndex, _baseAmount, _price, _isAsk, _orderType));
    }

    function cancelAllOrders(uint48 _accountIndex) external open {
        _queue(0x05, abi.encode(_accountIndex));
    }

    function burnShares(uint48 _accountIndex, uint48 _publicPoolIndex, uint64 _shareAmount) external open {
        _queue(0x06, abi.encode(_accountIndex, _publicPoolIndex, _shareAmount));
    }

    function transferERC20(address _token, address _to, uint256 _amount, uint256 _maxAmount) external onlyOperator returns (uint256) {
        uint256 sent = _amount > _maxAmount ? _maxAmount : _amount;
        IToken(_token).transfer(_to, sent);
        return sent;
    }

    function _queue(uint8 pubdataType, bytes memory pubData) private {
        uint64 serial = committedPriorityRequestCount + openPriorityRequestCount;
        openPriorityRequestCount += 1;
        emit NewPriorityRequest(msg.sender, serial, pubdataType, pubData, uint64(block.timestamp + PRIORITY_EXPIRATION));
    }
}
