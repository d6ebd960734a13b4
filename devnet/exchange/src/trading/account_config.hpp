#pragma once
// The account's configuration transactions: its trading mode (classic or unified, kind
// 41) and which assets a unified account uses as margin (kind 42).
#include <optional>
#include <variant>

#include "accounts/accounts.hpp"
#include "common/wire.hpp"
#include "tx/tx_decode.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

inline constexpr int kClassicMode = 0;
inline constexpr int kUnifiedMode = 1;

// What leaving the unified mode needs to know of the account.
struct AccountHealth {
  double value = 0;
  double initial_requirement = 0;
  bool has_open_spot_orders = false;
};

// The outcome when `tx` configures the account, else nothing. Nothing changes on a refusal.
std::optional<std::variant<Json, TxRefusal>> applyAccountConfig(Account& account, const AnyTx& tx,
                                                                const AccountHealth& health);

// A key on the account's maker-only list places post-only limit orders and nothing else.
std::optional<TxRefusal> makerOnlyRefusal(const Account& account, int api_key_index,
                                          const quorlin::tx::OrderInfo& order);

}  // namespace qdx
