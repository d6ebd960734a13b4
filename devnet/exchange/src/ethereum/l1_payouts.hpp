#pragma once
// Secure withdrawals reach the local chain as the operator's `creditPendingBalance` call on
// the main contract (anvil's unlocked first account is the operator), which the owner then
// claims with `withdrawPendingBalance`.
#include <cstdint>
#include <optional>
#include <string>

#include "ethereum/l1_deposits.hpp"

namespace qdx {

// The calldata of creditPendingBalance(address owner, uint16 asset, uint128 amount).
std::string creditPendingBalanceCalldata(const std::string& owner, int asset, int64_t amount);

// The calldata of the USDC stand-in's mint(address to, uint256 amount).
std::string mintCalldata(const std::string& to, int64_t amount);

// Sends the credit (for USDC after minting the amount to the contract) and waits for its receipt: the transaction hash
// when it was mined with success, nothing when the chain did not answer or the call reverted. Blocking.
std::optional<std::string> creditPendingBalance(const L1Options& l1, const std::string& owner, int asset,
                                                int64_t amount);

}  // namespace qdx
