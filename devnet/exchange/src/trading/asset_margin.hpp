#pragma once
// A margin asset's amount moved between an account's own spot holding and the margin it
// backs (a transfer to the sender's own account, another asset than USDC, different routes).
#include <variant>

#include "accounts/accounts.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

// True when this transfer moves a non-USDC asset between the sender's own routes.
bool isAssetMarginTransfer(const quorlin::tx::L2TransferTxInfo& t);

// What a move of margin needs to know of the account besides its records.
struct MarginRoom {
  double held = 0;         // whole units of the asset on the spot route
  double free_margin = 0;  // account value less the initial requirement of positions and orders, USDC
  double index_price = 0;  // of the asset, USDC
};

// Checks the move against the account and books the margined side; the answer is the change
// to the spot holding. Margin released must leave what the positions need (its value at index
// price times loan-to-value within the free margin). Nothing changes on a refusal.
std::variant<double, TxRefusal> moveAssetMargin(Account& account, const quorlin::tx::L2TransferTxInfo& t,
                                                const MarginRoom& room);

}  // namespace qdx
