#pragma once
// USDC moved between an account's own perpetual and spot routes (a transfer to
// the sender's own account index with different route types). Transfers to other
// accounts, other assets and equal routes are not served here.
#include <optional>

#include "accounts/accounts.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

inline constexpr int kRoutePerps = 0;
inline constexpr int kRouteSpot = 1;
inline constexpr int kUsdcAssetIndex = 3;

// True when this transfer is a move between the sender's own routes.
bool isRouteTransfer(const quorlin::tx::L2TransferTxInfo& t);

// Moves the amount; `free_collateral` (USDC, 1e-6) is what the perpetual route may
// give up without leaving its positions and orders short of initial margin.
// Nothing changes on a refusal.
std::optional<TxRefusal> transferBetweenRoutes(Account& account, const quorlin::tx::L2TransferTxInfo& t,
                                               int64_t free_collateral);

}  // namespace qdx
