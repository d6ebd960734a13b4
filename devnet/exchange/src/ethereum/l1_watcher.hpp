#pragma once
// Polls a local chain for the main contract's `Deposit` and `NewPriorityRequest` logs
// (`eth_blockNumber`, then `eth_getLogs` over the new blocks) on a thread of its own, so a
// chain that stops answering never stalls the exchange; what it finds is handed on on that thread.
// Without a main contract (another chain bridge deposits come from) it reads token transfers only.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/wire.hpp"
#include "ethereum/l1_deposits.hpp"
#include "ethereum/priority_requests.hpp"
#include "ethereum/token_transfers.hpp"

namespace qdx {

// One JSON-RPC call over HTTP to http://HOST:PORT[/path]; nullopt on any failure or timeout.
std::optional<Json> jsonRpcCall(const std::string& url, const std::string& method, const Json& params, int timeout_ms);

class L1Watcher {
 public:
  using Found = std::function<void(std::vector<DepositLog>)>;

  using TransfersFound = std::function<void(std::vector<TokenTransferLog>)>;
  using RequestsFound = std::function<void(std::vector<PriorityRequest>)>;

  L1Watcher(L1Options options, Found found) : options_(std::move(options)), found_(std::move(found)) {}
  ~L1Watcher() { stop(); }

  // Also hands over every token `Transfer` of the same blocks (set before `start`).
  void watchTransfers(TransfersFound transfers) { transfers_ = std::move(transfers); }
  // Also hands over the operations wallets queue on the main contract (set before `start`).
  void watchRequests(RequestsFound requests) { requests_ = std::move(requests); }

  void start();
  void stop();

 private:
  void loop();
  // One round: the logs of the blocks after `next_block_`, which then moves on.
  void pollOnce();

  L1Options options_;
  Found found_;
  TransfersFound transfers_;
  RequestsFound requests_;
  uint64_t next_block_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace qdx
