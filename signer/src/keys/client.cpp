/*
 * Signs on behalf of one API key: it makes a client from a seed, fills in missing transaction
 * options, builds transactions that also carry wallet signatures, and signs plain text and auth
 * tokens. The client's key manager holds the key, and CreateAuthToken reaches it through
 * SignMessage. Callers pass in the current time, in milliseconds for transactions but in seconds
 * for auth tokens.
 */
#include "quorlin/signer/keys/client.hpp"

#include "quorlin/signer/goldilocks.hpp"
#include "quorlin/signer/tx/encoding.hpp"

namespace quorlin::keys {

// Sets only the chain id and the key manager. Module::Run adds the account and API key index
// before it registers the client.
Result<QuorlinClient> NewQuorlinClient(std::string_view seedHex, std::uint32_t chainId, crypto::RandomSource random) {
  auto km = NewSeedKeyManager(seedHex, std::move(random));
  if (!km) return km.error();
  QuorlinClient client;
  client.chainId = chainId;
  client.keyManager = std::move(km).value();
  return client;
}

// Options set by the caller win over the client's. An expiry of 0 counts as unset and becomes
// nowMs plus the default lifetime. ApiKeyIndex is an optional, so an explicit index 0 is kept. The
// nonce passes through unchanged.
tx::TransactOpts FullFillDefaultOps(const QuorlinClient& client, std::optional<tx::TransactOpts> opts,
                                    std::int64_t nowMs) {
  tx::TransactOpts filled = opts.value_or(tx::TransactOpts{});
  if (filled.ExpiredAt == 0) filled.ExpiredAt = nowMs + kDefaultExpiryMs;
  if (!filled.FromAccountIndex && client.accountIndex) filled.FromAccountIndex = client.accountIndex;
  if (!filled.ApiKeyIndex) filled.ApiKeyIndex = client.apiKeyIndex;
  return filled;
}

Result<tx::L2ChangePubKeyTxInfo> GetChangePubKeyTransaction(const QuorlinClient& client,
                                                            tx::L2ChangePubKeyTxInfo request,
                                                            std::span<const std::string> walletSigs,
                                                            std::optional<tx::TransactOpts> opts, std::int64_t nowMs) {
  auto built = GetTransaction(client, std::move(request), std::move(opts), nowMs);
  if (!built) return built;
  // AttachL1Sig yields a value only on failure, and that error then replaces the built
  // transaction.
  if (auto bad = tx::AttachL1Sig(built.value(), walletSigs)) return *bad;
  return built;
}

Result<tx::L2TransferTxInfo> GetTransferTransaction(const QuorlinClient& client, tx::L2TransferTxInfo request,
                                                    std::span<const std::string> walletSigs,
                                                    std::optional<tx::TransactOpts> opts, std::int64_t nowMs) {
  auto built = GetTransaction(client, std::move(request), std::move(opts), nowMs);
  if (!built) return built;
  if (auto bad = tx::AttachL1Sig(built.value(), walletSigs)) return *bad;
  return built;
}

// The text is packed into field elements, hashed to one quintic extension element and signed as
// that element's 40 bytes. Sign parses its input as such an element, so raw text cannot be handed
// to it directly.
Result<std::string> SignMessage(const QuorlinClient& client, std::string_view text) {
  if (!client.keyManager) return crypto::Error{"key manager is nil"};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  auto elements = crypto::goldilocks::ArrayFromCanonicalLittleEndianBytes({bytes, text.size()});
  if (!elements)
    return crypto::Error{"failed to convert bytes to field element. message: " + std::string(text) +
                         ", error: " + elements.error().message};
  const auto hash =
      crypto::gfp5::ToLittleEndianBytes(crypto::poseidon2_goldilocks::HashToQuinticExtension(elements.value()));
  auto signature = client.keyManager->Sign(hash, nullptr);
  if (!signature) return signature.error();
  return tx::Hex(signature.value());
}

Result<AuthToken> CreateAuthToken(const QuorlinClient& client, std::int64_t accountIndex, std::int64_t apiKeyIndex,
                                  std::int64_t nowSeconds) {
  AuthToken token;
  token.deadline = nowSeconds + kAuthTokenLifetimeS;
  token.accountIndex = accountIndex;
  token.apiKeyIndex = apiKeyIndex;
  // The signature covers exactly this text. With deadline 1700, account 5 and key 2 it is
  // "1700:5:2", and the token is the same text, a colon and the signature in hex.
  const std::string text =
      std::to_string(token.deadline) + ":" + std::to_string(accountIndex) + ":" + std::to_string(apiKeyIndex);
  auto signature = SignMessage(client, text);
  if (!signature) return signature.error();
  token.signature = std::move(signature).value();
  token.token = text + ":" + token.signature;
  return token;
}

}  // namespace quorlin::keys
