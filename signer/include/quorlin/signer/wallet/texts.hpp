// The texts the owner's Ethereum wallet signs to approve a key registration or a
// transfer, and the airdrop allocation text. Every character is wire format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/tx/records.hpp"

namespace quorlin::wallet {

// "0x" and sixteen lowercase hexadecimal digits of the two's-complement pattern.
std::string GetHex10FromUint64(std::uint64_t value);

std::string GetL1SignatureBody(const tx::L2ChangePubKeyTxInfo& tx);
std::string GetL1SignatureBody(const tx::L2TransferTxInfo& tx, std::uint32_t chainId);
// The allocations go in as the page gave them, except that a control character or a
// line separator is refused: it would forge lines of the text.
crypto::Result<std::string> AirdropAllocationText(std::string_view allocations, std::uint32_t chainId);

// Built from a fully constructed (validated and signed) transaction, so the text shows
// exactly what will be signed; no text for a transaction that fails.
crypto::Result<std::string> GenerateChangePubKeySignBody(const keys::QuorlinClient& client, const tx::Bytes& pubKey,
                                                         std::optional<tx::TransactOpts> opts, std::int64_t nowMs);
crypto::Result<std::string> GenerateTransferSignBody(const keys::QuorlinClient& client,
                                                     const tx::L2TransferTxInfo& request,
                                                     std::optional<tx::TransactOpts> opts, std::int64_t nowMs);

}  // namespace quorlin::wallet
