#pragma once
// Deposits made on the local Ethereum chain: the contract addresses the exchange reports as
// its layer-1 information, the `Deposit` logs the watcher finds, and the rollup transaction
// each becomes — pending when the log is seen, executed (the account credited) a moment later.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "common/wire.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

struct L1Options {
  std::string rpc;        // http://127.0.0.1:PORT of the local chain; empty: no chain
  std::string contract;   // the main contract
  std::string usdc;       // the USDC token
  int execute_ms = 1000;  // how long a seen deposit stays pending
  int poll_ms = 500;      // how often the chain is asked for new logs
  bool enabled() const { return !rpc.empty() && isL1Address(contract) && isL1Address(usdc); }
};

// keccak256("Deposit(uint48,address,uint16,uint8,uint128)")
inline constexpr const char* kDepositTopic = "0x493c3b8240368e8343bcd42cac5f4b8b161c06d061710e542a72f06a40ddd9d1";
inline constexpr int kL1DepositTxType = 1;
inline constexpr int kUsdcAssetIndex = 3;

struct DepositLog {
  std::string l1_tx_hash;  // lower case
  std::string to_address;  // 0x + 40 lower-case digits
  int asset_index = 0;
  int route_type = 0;
  std::string base_amount;  // decimal integer text (uint128)
  uint64_t block = 0;
  uint64_t log_index = 0;
};

// The `Deposit` logs of an `eth_getLogs` result; malformed entries are skipped.
std::vector<DepositLog> parseDepositLogs(const Json& result);

// An `eth_getLogs` entry of the event whose signature hash is `topic`, as every decoder reads
// it first: nothing for another event, a removed log, or a malformed hash, block or index.
struct RpcLog {
  std::string tx_hash;  // lower case
  std::string address;  // the contract that logged it, lower case
  uint64_t block = 0;
  uint64_t log_index = 0;
  Json topics;
  std::string data;
};
std::optional<RpcLog> readLog(const Json& entry, std::string_view topic);

// Pieces of an `eth_getLogs` entry, shared by every log decoder: a 32-byte ABI word (64 hex
// digits) that must fit `bits`, a "0x.." quantity, a hash, and an unsigned value as decimal text.
std::optional<unsigned __int128> abiWord(std::string_view hex, int bits);
std::optional<uint64_t> rpcQuantity(const Json& j);
bool isTxHash(const std::string& s);
std::string decimalText(unsigned __int128 v);

class L1Deposits {
 public:
  using Push = std::function<void(const TxRecord& record)>;
  using Changed = std::function<void(int64_t account)>;

  L1Deposits(L1Options options, Accounts& accounts, Push push, Changed changed)
      : options_(std::move(options)), accounts_(accounts), push_(std::move(push)), changed_(std::move(changed)) {}

  const L1Options& options() const { return options_; }

  // A log seen on the chain: its pending record (pushed), or null when that log (transaction
  // hash and log index: one transaction may hold several deposits) was seen before.
  const TxRecord* seen(const DepositLog& log, int64_t now_ms);
  // Executes a pending deposit: credits USDC to the route's pool; any other asset fails
  // (this exchange holds USDC only). Pushes the final record.
  void execute(const std::string& l1_tx_hash, uint64_t log_index, int64_t now_ms);

  // The layer-1 answers: the chain's addresses in `layer1BasicInfo`, `info` and USDC's
  // `assetDetails`, and `txFromL1TxHash` from the deposits seen. Others pass unchanged.
  void rewrite(const std::string& path, const Params& query, RestAnswer& answer) const;

  // The record of the transaction's first deposit (lowest log index), which `txFromL1TxHash`
  // answers; of one log, the record of that deposit.
  const TxRecord* byL1Hash(const std::string& l1_tx_hash) const;
  const TxRecord* byLog(const std::string& l1_tx_hash, uint64_t log_index) const;

 private:
  struct Entry {
    DepositLog log;
    TxRecord record;
  };
  using Key = std::pair<std::string, uint64_t>;  // lower-case transaction hash, log index
  L1Options options_;
  Accounts& accounts_;
  Push push_;
  Changed changed_;
  std::map<Key, Entry> by_log_;
  int64_t sequence_ = 0;
};

}  // namespace qdx
