// From kind fields to a signed record: build, validate, hash, sign (and, for key
// changes, check the signature against the signer's own key).
#pragma once

#include <span>
#include <string>
#include <type_traits>

#include "quorlin/signer/keys/key_manager.hpp"
#include "quorlin/signer/tx/encoding.hpp"
#include "quorlin/signer/tx/hash.hpp"
#include "quorlin/signer/tx/validate.hpp"

namespace quorlin::tx {

namespace detail {
Status VerifyOwnSignature(const keys::KeyManager& km, const L2ChangePubKeyTxInfo& tx, std::uint32_t chainId);
}

// `request` carries the kind fields; the header comes from `opts` (defaults already
// filled). Attributes are never set here.
template <class Tx>
Result<Tx> ConstructTx(const keys::KeyManager* km, std::uint32_t chainId, Tx request, const TransactOpts& opts) {
  if (km == nullptr) return Error{"key manager is nil"};
  Tx tx = std::move(request);
  tx.AccountIndex = opts.FromAccountIndex.value_or(0);
  tx.ApiKeyIndex = opts.ApiKeyIndex.value_or(0);
  tx.ExpiredAt = opts.ExpiredAt;
  tx.Nonce = opts.Nonce.value_or(0);
  tx.Attributes = {};
  tx.Sig.reset();
  tx.SignedHash.clear();
  if (Status invalid = Validate(tx)) return *invalid;
  auto hash = Hash(tx, chainId);
  if (!hash) return hash.error();
  auto signature = km->Sign(hash.value(), nullptr);
  if (!signature) return signature.error();
  tx.SignedHash = Hex(hash.value());
  tx.Sig = Bytes(signature.value().begin(), signature.value().end());
  if constexpr (std::is_same_v<Tx, L2ChangePubKeyTxInfo>) {
    if (Status bad = detail::VerifyOwnSignature(*km, tx, chainId)) return *bad;
  }
  return tx;
}

// The wallet signatures a key change or transfer carries: exactly one must be given.
Status AttachL1Sig(L2ChangePubKeyTxInfo& tx, std::span<const std::string> walletSigs);
Status AttachL1Sig(L2TransferTxInfo& tx, std::span<const std::string> walletSigs);

}  // namespace quorlin::tx
