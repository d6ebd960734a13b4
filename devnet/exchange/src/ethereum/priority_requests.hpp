#pragma once
// The operations a wallet queues directly on the main contract (its `NewPriorityRequest`
// logs), which the rollup must carry out even when its own doors are shut: the forced
// withdrawal the client falls back to after the rollup's withdrawal limit, cancel-all, a
// reduce-only order, a share burn and a key change. Only the account's owner may queue one:
// the request's sender must be the account's address.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "common/wire.hpp"
#include "ledgers/transfer_ledger.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

// keccak256("NewPriorityRequest(address,uint64,uint8,bytes,uint64)")
inline constexpr const char* kPriorityRequestTopic =
    "0xefdd379e3e15772fcc7d2a67fa5bbb0790b932724153aded4648307094733b2f";

// What the contract queues, by its pubdata type.
enum class PriorityKind {
  Deposit = 1,
  Withdraw = 2,
  ChangePubKey = 3,
  CreateOrder = 4,
  CancelAllOrders = 5,
  BurnShares = 6
};

struct PriorityRequest {
  std::string l1_tx_hash;  // lower case
  uint64_t log_index = 0;
  std::string sender;  // 0x + 40 lower-case digits
  uint64_t serial = 0;
  int kind = 0;
  // The request's fields, as the kind has them (the others stay 0).
  int64_t account = 0;
  int asset = 0, route = 0;
  uint64_t amount = 0;  // withdraw: the asset's rollup units; burn: shares
  int market = 0;       // create order
  int64_t base_amount = 0;
  uint32_t price = 0;
  int is_ask = 0, order_type = 0;
  int64_t pool = 0;       // burn shares
  int api_key_index = 0;  // change of key
  PublicKey public_key{};
};

// The `NewPriorityRequest` logs of an `eth_getLogs` result; malformed entries and kinds this
// exchange does not read are skipped.
std::vector<PriorityRequest> parsePriorityRequests(const Json& result);

// How one request ended on the rollup.
struct PriorityOutcome {
  uint64_t serial = 0;
  int kind = 0;
  int64_t account = 0;
  bool executed = false;
  std::optional<TxRefusal> refusal;
};

class PriorityRequests {
 public:
  using Changed = std::function<void(int64_t account)>;

  // `executor` runs the requests that are transactions of the books (cancel-all, orders, share
  // burns); withdrawals go to the transfer ledger, key changes to the account.
  PriorityRequests(Accounts& accounts, TransferLedger& transfers, TxExecutor& executor, Changed changed = {})
      : accounts_(accounts), transfers_(transfers), executor_(executor), changed_(std::move(changed)) {}

  // Carries out a request seen on the chain; nothing when that log was seen before. The
  // deposit kind is not one: deposits are read from their own `Deposit` logs.
  std::optional<PriorityOutcome> seen(const PriorityRequest& request, int64_t now_ms);
  // Hears every key a queued key change replaced or revoked (account, slot).
  std::function<void(int64_t account, uint8_t slot)> on_key_revoked;

 private:
  std::variant<Json, TxRefusal> carryOut(Account& account, const PriorityRequest& r, int64_t now_ms);

  Accounts& accounts_;
  TransferLedger& transfers_;
  TxExecutor& executor_;
  Changed changed_;
  std::map<std::pair<std::string, uint64_t>, PriorityOutcome> done_;
};

}  // namespace qdx
