/*
 * Builds the plain-text messages a wallet shows and signs for a key registration, a transfer and
 * an airdrop allocation. The two Generate functions first pass the request through
 * keys::GetTransaction and render the transaction that comes back, not the request, so the text
 * carries the values that were finally set; an error from that step is returned as it is. Numbers
 * share one fixed-width hex form, and each message ends with the same trailer line.
 */
#include "quorlin/signer/wallet/texts.hpp"

#include "quorlin/signer/tx/encoding.hpp"

namespace quorlin::wallet {
namespace {

constexpr std::string_view kTrailer = "Only sign this message for a trusted client!";

// The cast keeps the two's complement bits, so -1 prints as 0xffffffffffffffff and not with a
// minus sign.
std::string N(std::int64_t v) { return GetHex10FromUint64(static_cast<std::uint64_t>(v)); }

// A line break or other control character in the allocations would let the page's
// text forge further lines (a second "chainId:") in what the wallet shows and signs.
// Refused: C0 controls and DEL, C1 controls (UTF-8 C2 80..C2 9F) and the Unicode line
// and paragraph separators (E2 80 A8, E2 80 A9).
bool HasControlCharacter(std::string_view text) {
  // Reading past the end yields 0, which matches no continuation byte below, so text ending in a
  // lone C2 or E2 needs no bounds check. The unsigned char cast stops bytes from 0x80 up turning
  // negative where char is signed.
  const auto at = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned c = at(i);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && at(i + 1) >= 0x80 && at(i + 1) <= 0x9F) return true;
    if (c == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) == 0xA8 || at(i + 2) == 0xA9)) return true;
  }
  return false;
}

}  // namespace

std::string GetHex10FromUint64(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "0x";
  // Sixteen digits come out, highest first and with leading zeros kept: 26 becomes
  // 0x000000000000001a.
  for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
  return out;
}

std::string GetL1SignatureBody(const tx::L2ChangePubKeyTxInfo& tx) {
  // Without a key the line reads just "pubkey: 0x".
  const std::string pub = tx.PubKey ? tx::Hex(*tx.PubKey) : std::string();
  return "Register Quorlin Account\n\npubkey: 0x" + pub + "\nnonce: " + N(tx.Nonce) +
         "\naccount index: " + N(tx.AccountIndex) + "\napi key index: " + N(tx.ApiKeyIndex) + "\n" +
         std::string(kTrailer);
}

std::string GetL1SignatureBody(const tx::L2TransferTxInfo& tx, std::uint32_t chainId) {
  return "Transfer\n\nnonce: " + N(tx.Nonce) + "\nfrom: " + N(tx.AccountIndex) + " (route " + N(tx.FromRouteType) +
         ")\napi key: " + N(tx.ApiKeyIndex) + "\nto: " + N(tx.ToAccountIndex) + " (route " + N(tx.ToRouteType) +
         ")\nasset: " + N(tx.AssetIndex) + "\namount: " + N(tx.Amount) + "\nfee: " + N(tx.USDCFee) +
         "\nchainId: " + N(chainId) + "\nmemo: " + tx::Hex(tx.Memo) + "\n" + std::string(kTrailer);
}

crypto::Result<std::string> AirdropAllocationText(std::string_view allocations, std::uint32_t chainId) {
  // This must come before the text is joined, because the allocations go in verbatim ahead of the
  // chainId line.
  if (HasControlCharacter(allocations)) return crypto::Error{"allocations must not contain control characters"};
  return "Airdrop Allocation\n\nallocations: " + std::string(allocations) + "\nchainId: " + N(chainId) + "\n" +
         std::string(kTrailer);
}

crypto::Result<std::string> GenerateChangePubKeySignBody(const keys::QuorlinClient& client, const tx::Bytes& pubKey,
                                                         std::optional<tx::TransactOpts> opts, std::int64_t nowMs) {
  tx::L2ChangePubKeyTxInfo request;
  request.PubKey = pubKey;
  auto built = keys::GetTransaction(client, std::move(request), std::move(opts), nowMs);
  if (!built) return built.error();
  return GetL1SignatureBody(built.value());
}

crypto::Result<std::string> GenerateTransferSignBody(const keys::QuorlinClient& client,
                                                     const tx::L2TransferTxInfo& request,
                                                     std::optional<tx::TransactOpts> opts, std::int64_t nowMs) {
  auto built = keys::GetTransaction(client, request, std::move(opts), nowMs);
  if (!built) return built.error();
  // The chain id is taken from the client, since the request has no say in it here.
  return GetL1SignatureBody(built.value(), client.chainId);
}

}  // namespace quorlin::wallet
