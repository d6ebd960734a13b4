// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

/// A 6-decimal USDC for the local chain. The owner mints, and may make one holder's
/// approvals revert (ERC-6093's error) so tests can see a refused approval.
contract StandInUsdc {
    error ERC20InsufficientBalance(address sender, uint256 balance, uint256 needed);
    error ERC20InsufficientAllowance(address spender, uint256 allowance, uint256 needed);
    error ERC20InvalidApprover(address approver);
    error ERC20InvalidReceiver(address receiver);
    error OnlyOwner();

    event Transfer(address indexed from, address indexed to, uint256 value);
    event Approval(address indexed owner, address indexed spender, uint256 value);

    string public name;
    string public symbol;
    uint8 private immutable _decimals;
    address public owner;
    uint256 public totalSupply;
    mapping(address => uint256) public balanceOf;
    mapping(address => mapping(address => uint256)) public allowance;
    mapping(address => bool) public approvalsRefused;

    constructor(string memory _name, string memory _symbol, uint8 __decimals) {
        name = _name;
        symbol = _symbol;
        _decimals = __decimals;
        owner = msg.sender;
    }

    function decimals() external view returns (uint8) {
        return _decimals;
    }

    function mint(address _to, uint256 amount) external {
        if (msg.sender != owner) revert OnlyOwner();
        if (_to == address(0)) revert ERC20InvalidReceiver(_to);
        totalSupply += amount;
        balanceOf[_to] += amount;
        emit Transfer(address(0), _to, amount);
    }

    function refuseApprovals(address holder, bool refused) external {
        if (msg.sender != owner) revert OnlyOwner();
        approvalsRefused[holder] = refused;
    }

    function approve(address spender, uint256 amount) external returns (bool) {
        _approve(msg.sender, spender, amount);
        return true;
    }

    function increaseAllowance(address spender, uint256 addedValue) external returns (bool) {
        _approve(msg.sender, spender, allowance[msg.sender][spender] + addedValue);
        return true;
    }

    function decreaseAllowance(address spender, uint256 subtractedValue) external returns (bool) {
        uint256 current = allowance[msg.sender][spender];
        if (current < subtractedValue) revert ERC20InsufficientAllowance(spender, current, subtractedValue);
        _approve(msg.sender, spender, current - subtractedValue);
        return true;
    }

    function transfer(address to, uint256 amount) external returns (bool) {
        _transfer(msg.sender, to, amount);
        return true;
    }

    function transferFrom(address from, address to, uint256 amount) external returns (bool) {
        uint256 current = allowance[from][msg.sender];
        if (current < amount) revert ERC20InsufficientAllowance(msg.sender, current, amount);
        allowance[from][msg.sender] = current - amount;
        _transfer(from, to, amount);
        return true;
    }

    function _approve(address holder, address spender, uint256 amount) private {
        if (approvalsRefused[holder]) revert ERC20InvalidApprover(holder);
        allowance[holder][spender] = amount;
        emit Approval(holder, spender, amount);
    }

    function _transfer(address from, address to, uint256 amount) private {
        if (to == address(0)) revert ERC20InvalidReceiver(to);
        uint256 balance = balanceOf[from];
        if (balance < amount) revert ERC20InsufficientBalance(from, balance, amount);
        balanceOf[from] = balance - amount;
        balanceOf[to] += amount;
        emit Transfer(from, to, amount);
    }
}
