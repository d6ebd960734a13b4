#pragma once
// ERC-20 `Transfer` logs of the local chain, of any token: the bridge stand-in reads them to
// see deposits land on intent addresses (and to refuse tokens other than USDC).
#include <cstdint>
#include <string>
#include <vector>

#include "common/wire.hpp"

namespace qdx {

// keccak256("Transfer(address,address,uint256)")
inline constexpr const char* kTransferTopic = "0xddf252ad1be2c89b69c2b068fc378daa952ba7f163c4a11628f55a4df523b3ef";

struct TokenTransferLog {
  std::string tx_hash;  // lower case
  std::string token;    // the contract that logged it, lower case
  std::string from;     // 0x + 40 lower-case digits
  std::string to;
  std::string amount;  // decimal integer text; values past 128 bits are skipped
  uint64_t block = 0;
  uint64_t log_index = 0;
};

// The `Transfer` logs of an `eth_getLogs` result; malformed entries (and ERC-721 transfers,
// whose value is a fourth topic) are skipped.
std::vector<TokenTransferLog> parseTransferLogs(const Json& result);

}  // namespace qdx
