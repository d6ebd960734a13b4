// One signing client per account: its key, chain id, account and key slot, the option
// defaults of every transaction it signs, and the plain-text signatures (tokens).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quorlin/signer/keys/key_manager.hpp"
#include "quorlin/signer/tx/construct.hpp"

namespace quorlin::keys {

struct QuorlinClient {
  std::uint32_t chainId = 0;
  std::optional<std::int64_t> accountIndex;
  std::uint8_t apiKeyIndex = 0;
  std::shared_ptr<const KeyManager> keyManager;
};

inline constexpr std::int64_t kDefaultExpiryMs = 599'000;
inline constexpr std::int64_t kAuthTokenLifetimeS = 3'600;

Result<QuorlinClient> NewQuorlinClient(std::string_view seedHex, std::uint32_t chainId,
                                       crypto::RandomSource random = crypto::OsRandomSource());

tx::TransactOpts FullFillDefaultOps(const QuorlinClient& client, std::optional<tx::TransactOpts> opts,
                                    std::int64_t nowMs);

// Every Get...Transaction: defaults, then the kind's construction.
template <class Tx>
Result<Tx> GetTransaction(const QuorlinClient& client, Tx request, std::optional<tx::TransactOpts> opts,
                          std::int64_t nowMs) {
  return tx::ConstructTx(client.keyManager.get(), client.chainId, std::move(request),
                         FullFillDefaultOps(client, std::move(opts), nowMs));
}

// The two kinds that also carry the owner's wallet signature.
Result<tx::L2ChangePubKeyTxInfo> GetChangePubKeyTransaction(const QuorlinClient& client,
                                                            tx::L2ChangePubKeyTxInfo request,
                                                            std::span<const std::string> walletSigs,
                                                            std::optional<tx::TransactOpts> opts, std::int64_t nowMs);
Result<tx::L2TransferTxInfo> GetTransferTransaction(const QuorlinClient& client, tx::L2TransferTxInfo request,
                                                    std::span<const std::string> walletSigs,
                                                    std::optional<tx::TransactOpts> opts, std::int64_t nowMs);

// The text's bytes in 8-byte little-endian chunks, hashed on the plain set, signed;
// 160 lowercase hexadecimal digits.
Result<std::string> SignMessage(const QuorlinClient& client, std::string_view text);

struct AuthToken {
  std::string signature;
  std::int64_t deadline = 0;
  std::int64_t accountIndex = 0;
  std::int64_t apiKeyIndex = 0;
  std::string token;
};

// "deadline:account:slot" signed; the token appends the signature.
Result<AuthToken> CreateAuthToken(const QuorlinClient& client, std::int64_t accountIndex, std::int64_t apiKeyIndex,
                                  std::int64_t nowSeconds);

}  // namespace quorlin::keys
