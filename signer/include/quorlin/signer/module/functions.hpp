// The 27 functions the module publishes to the page. Each call has two halves: at call
// time the arguments are converted and the client is looked up (Prepare); each run of
// the deferred call then does the work on the converted arguments (Run). Every failure
// becomes an {"error": text} object; nothing throws or stops the module.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quorlin/signer/module/registry.hpp"
#include "quorlin/signer/module/value.hpp"

namespace quorlin::module {

// Publication order, which is also each function's id.
inline constexpr std::array<std::string_view, 29> kFunctionNames = {
    "_createClient",
    "_signChangePubKey",
    "_signRevokePubKey",
    "_signCreateSubAccount",
    "_signCreatePublicPool",
    "_signUpdatePublicPool",
    "_signCreateOrder",
    "_signCancelOrder",
    "_signWithdraw",
    "_signCancelAllOrders",
    "_signModifyOrder",
    "_signTransfer",
    "_signMintShares",
    "_signBurnShares",
    "_signUpdateLeverage",
    "_signUpdateMargin",
    "_signUpdateAccountConfig",
    "_signUpdateAccountAssetConfig",
    "_signCreateGroupedOrders",
    "_getChangePubKeyTransaction",
    "_getRevokePubKeyTransaction",
    "_getTransferTransaction",
    "_getAirdropAllocationMessage",
    "_createAuthToken",
    "_signCreateStakingPool",
    "_signStakeAssets",
    "_signUnstakeAssets",
    "_getApiKeyPrivateKey",
    "_createClientFromPrivateKey",
};

struct Prepared {
  std::optional<std::string> errorJson;  // set when the call is refused
  std::vector<Value> converted;          // otherwise, the arguments each run replays
};

class Module {
 public:
  Prepared Prepare(std::size_t function, std::span<const Value> args) const;
  // Result object as JSON text.
  std::string Run(std::size_t function, std::span<const Value> converted);

  ClientRegistry& registry() { return registry_; }

 private:
  ClientRegistry registry_;
};

std::string ErrorJson(std::string_view text);

}  // namespace quorlin::module
