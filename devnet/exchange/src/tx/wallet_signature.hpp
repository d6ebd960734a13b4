#pragma once
// The owner's Ethereum wallet approval of a key change: an EIP-191 personal-sign
// signature over the registration text the signer shows the wallet. The exchange
// rebuilds the text from the transaction, recovers who signed it and compares that
// with the account's address.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quorlin/signer/tx/records.hpp"

namespace qdx {

using Digest = std::array<uint8_t, 32>;

// Keccak-256 with the original padding (Ethereum's hash, not SHA3-256).
Digest keccak256(std::span<const uint8_t> bytes);

// Lower-case hexadecimal digits of the bytes, two a byte, without "0x".
std::string hexOf(std::span<const uint8_t> bytes);

// What a wallet's personal_sign signs: Keccak-256 of "\x19Ethereum Signed Message:\n",
// the text's byte length in decimal, then the text.
Digest personalMessageHash(std::string_view text);

// "0x" and the 40 lowercase hexadecimal digits of the address of an uncompressed
// public key (65 bytes, 0x04 first).
std::string addressOfPublicKey(std::span<const uint8_t, 65> uncompressed);

// The address that signed `text`, from "0x" and 130 hexadecimal digits (r, s, v with
// v 27/28 or 0/1); nothing when the signature is malformed or recovers no key.
std::optional<std::string> recoverSigner(std::string_view text, std::string_view signature);

// True when `change.L1Sig` is the wallet of `owner` (either letter case) approving
// exactly this key, nonce, account and slot.
bool approvedByOwnerWallet(const quorlin::tx::L2ChangePubKeyTxInfo& change, std::string_view owner);

}  // namespace qdx
