#include "quorlin/signer/tx/construct.hpp"

#include <algorithm>

namespace quorlin::tx {

namespace detail {
// A revocation (all-zero key) is not checked: no key can verify against it.
Status VerifyOwnSignature(const keys::KeyManager& km, const L2ChangePubKeyTxInfo& tx, std::uint32_t chainId) {
  const auto& pub = *tx.PubKey;
  if (std::all_of(pub.begin(), pub.end(), [](std::uint8_t b) { return b == 0; })) return std::nullopt;
  auto hash = Hash(tx, chainId);
  if (!hash) return hash.error();
  const auto own = km.PubKeyBytes();
  if (Status bad = crypto::schnorr::Validate(own, hash.value(), *tx.Sig))
    return Error{"failed to validate signature. error: " + bad->message};
  return std::nullopt;
}
}  // namespace detail

namespace {
Status CheckOne(std::span<const std::string> walletSigs) {
  if (walletSigs.empty()) return Error{"signature is expected to be passed"};
  if (walletSigs.size() > 1) return Error{"multiple signatures provided"};
  return std::nullopt;
}
}  // namespace

Status AttachL1Sig(L2ChangePubKeyTxInfo& tx, std::span<const std::string> walletSigs) {
  if (Status bad = CheckOne(walletSigs)) return bad;
  tx.L1Sig = walletSigs[0];
  return std::nullopt;
}

// Transfers between one account's own routes carry no wallet signature: "" and "0x"
// leave L1Sig empty.
Status AttachL1Sig(L2TransferTxInfo& tx, std::span<const std::string> walletSigs) {
  if (Status bad = CheckOne(walletSigs)) return bad;
  if (walletSigs[0] != "" && walletSigs[0] != "0x") tx.L1Sig = walletSigs[0];
  return std::nullopt;
}

}  // namespace quorlin::tx
