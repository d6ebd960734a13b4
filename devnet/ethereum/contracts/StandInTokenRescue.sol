// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

interface IStandInErc20 {
    function balanceOf(address holder) external view returns (uint256);
    function transfer(address to, uint256 amount) external returns (bool);
}

/// A bridge's claim address, where tokens sent in error end up. Its operator (standing for the
/// bridge's own record of who sent what) notes each stranded amount under the L1 address it
/// belongs to; only the rescue contract pays it back, and only to that address.
contract StandInClaim {
    error OnlyOperator();
    error OnlyRescuer();
    error NotHeld(address token, uint256 held, uint256 recorded);

    event Stranded(address indexed token, address indexed owner, uint256 amount);
    event Released(address indexed token, address indexed owner, uint256 amount);

    address public immutable operator;
    address public immutable rescuer;
    /// token => owner => what the claim address holds for that owner
    mapping(address => mapping(address => uint256)) public stranded;
    /// token => the sum of it, never more than the claim address holds
    mapping(address => uint256) public recorded;

    constructor(address _rescuer) {
        operator = msg.sender;
        rescuer = _rescuer;
    }

    function strand(address token, address owner, uint256 amount) external {
        if (msg.sender != operator) revert OnlyOperator();
        uint256 held = IStandInErc20(token).balanceOf(address(this));
        uint256 total = recorded[token] + amount;
        if (total > held) revert NotHeld(token, held, total);
        recorded[token] = total;
        stranded[token][owner] += amount;
        emit Stranded(token, owner, amount);
    }

    function release(address token, address owner) external returns (uint256 amount) {
        if (msg.sender != rescuer) revert OnlyRescuer();
        amount = stranded[token][owner];
        if (amount == 0) return 0;
        stranded[token][owner] = 0;
        recorded[token] -= amount;
        require(IStandInErc20(token).transfer(owner, amount), "transfer failed");
        emit Released(token, owner, amount);
    }
}

/// The token-rescue contract, at one address on every chain: `rescueTokens` pays an L1 address
/// what a claim contract holds for it, and only that address may ask for it.
contract StandInTokenRescue {
    event TokensRescued(address indexed recipient, address indexed token, address indexed claimContract, uint256 amount);

    function rescueTokens(address zkquorlinRecipient, address token, address claimContract) external {
        require(msg.sender == zkquorlinRecipient, "Not permitted");
        uint256 amount = StandInClaim(claimContract).release(token, zkquorlinRecipient);
        require(amount > 0, "Nothing to rescue");
        emit TokensRescued(zkquorlinRecipient, token, claimContract, amount);
    }
}
