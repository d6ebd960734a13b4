#pragma once
// A margin asset's amount moved between an account's own spot holding and the margin it
// backs (a transfer to the sender's own account, another asset than USDC, different routes).
#include <variant>

#include "accounts/accounts.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

// True when this transfer moves a non-USDC asset between the sender's own routes.
bool isAssetMarginTransfer(const quorlin::tx::L2TransferTxInfo& t);

// Checks the move against the account and its spot holding `held` (whole units) and books
// the margined side; the answer is the change to the spot holding. Nothing changes on a refusal.
std::variant<double, TxRefusal> moveAssetMargin(Account& account, const quorlin::tx::L2TransferTxInfo& t, double held);

}  // namespace qdx
