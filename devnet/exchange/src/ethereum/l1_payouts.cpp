#include "ethereum/l1_payouts.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "ethereum/l1_watcher.hpp"

namespace qdx {

namespace {

// keccak256("creditPendingBalance(address,uint16,uint128)"), first four bytes.
constexpr const char* kCreditSelector = "c7f8bcfb";
// keccak256("mint(address,uint256)"), first four bytes.
constexpr const char* kMintSelector = "40c10f19";
constexpr int kRpcTimeoutMs = 2'000;

std::string word(const std::string& hex) { return std::string(64 - hex.size(), '0') + hex; }

std::string hexOf(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::string creditPendingBalanceCalldata(const std::string& owner, int asset, int64_t amount) {
  std::string address = owner.substr(2);
  for (char& c : address) c = char(std::tolower(static_cast<unsigned char>(c)));
  return std::string("0x") + kCreditSelector + word(address) + word(hexOf(uint64_t(asset))) +
         word(hexOf(uint64_t(amount)));
}

namespace {

// Sends one call from the operator and waits for its receipt: the hash when it succeeded.
std::optional<std::string> sendAndWait(const L1Options& l1, const Json& from, const std::string& to,
                                       const std::string& data) {
  const Json call{{"from", from}, {"to", to}, {"data", data}};
  auto hash = jsonRpcCall(l1.rpc, "eth_sendTransaction", Json::array({call}), kRpcTimeoutMs);
  if (!hash || !hash->is_string()) return std::nullopt;
  // Mining is instant on the local chain; a few short waits cover a slow answer.
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto receipt = jsonRpcCall(l1.rpc, "eth_getTransactionReceipt", Json::array({*hash}), kRpcTimeoutMs);
    if (receipt && receipt->is_object()) {
      if (receipt->value("status", std::string()) != "0x1") return std::nullopt;
      return hash->get<std::string>();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

}  // namespace

std::string mintCalldata(const std::string& to, int64_t amount) {
  std::string address = to.substr(2);
  for (char& c : address) c = char(std::tolower(static_cast<unsigned char>(c)));
  return std::string("0x") + kMintSelector + word(address) + word(hexOf(uint64_t(amount)));
}

std::optional<std::string> creditPendingBalance(const L1Options& l1, const std::string& owner, int asset,
                                                int64_t amount) {
  if (!l1.enabled() || !isL1Address(owner) || amount <= 0) return std::nullopt;
  auto accounts = jsonRpcCall(l1.rpc, "eth_accounts", Json::array(), kRpcTimeoutMs);
  if (!accounts || !accounts->is_array() || accounts->empty() || !(*accounts)[0].is_string()) return std::nullopt;
  const Json& operator_ = (*accounts)[0];
  // The devnet's balances were never deposited on the chain: the contract receives the USDC it
  // is to pay out, so the claim can be honoured.
  if (asset == kUsdcAssetIndex && !sendAndWait(l1, operator_, l1.usdc, mintCalldata(l1.contract, amount)))
    return std::nullopt;
  return sendAndWait(l1, operator_, l1.contract, creditPendingBalanceCalldata(owner, asset, amount));
}

}  // namespace qdx
