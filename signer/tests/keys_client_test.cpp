// SHA-256, seed derivation, option defaults, signed construction, plain-text signatures
// and authentication tokens.
#include <gtest/gtest.h>

#include <string>

#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/keys/sha256.hpp"
#include "quorlin/signer/poseidon2.hpp"
#include "quorlin/signer/tx/encoding.hpp"

namespace quorlin::keys {
namespace {

const std::string kSeed = std::string(64, 'a');  // 32 bytes

// Reads two digits at a time; the bound i + 1 < size drops a trailing odd digit instead of reading
// past the end.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

std::string Sha(std::string_view text) {
  return tx::Hex(Sha256Of({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

TEST(Sha256, KnownAnswers) {
  EXPECT_EQ(Sha(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // Lengths around the padding boundary, hashed in one go and in pieces.
  const std::string million(1000000, 'a');
  EXPECT_EQ(Sha(million), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  Sha256 pieces;
  // 997 is not a multiple of the 64-byte block, so the pieces begin at shifting offsets within a
  // block. After 1003 full pieces a last one of 9 bytes remains, which is what the min is for.
  for (std::size_t i = 0; i < million.size(); i += 997)
    pieces.Update(
        {reinterpret_cast<const std::uint8_t*>(million.data()) + i, std::min<std::size_t>(997, million.size() - i)});
  EXPECT_EQ(tx::Hex(pieces.Final()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(SeedDerivation, SeedRulesAndBigEndianReading) {
  // 62 digits are 31 bytes, one short of the minimum.
  EXPECT_EQ(GetScalarFromSeed(std::string(62, 'a')).error().message, "seed too short, should be at least 32 bytes");
  // The length is valid here, so the failure comes from the digits alone.
  const auto notHex = GetScalarFromSeed("zz" + std::string(62, 'a'));
  EXPECT_EQ(notHex.error().message, "failed to decode seed hex string: invalid byte at offset 0");
  EXPECT_EQ(GetScalarFromSeed(std::string(65, 'a')).error().message,
            "failed to decode seed hex string: odd length hex string");

  // sk is SHA-256(01 || seed) || SHA-256(02 || seed)[0..8], read big-endian, mod n.
  auto seed = FromHex(kSeed);
  seed.insert(seed.begin(), 1);
  const auto d1 = Sha256Of(seed);
  // Overwrites the prefix byte inserted above; a second insert would hash 02 01 || seed instead.
  seed[0] = 2;
  const auto d2 = Sha256Of(seed);
  std::array<std::uint64_t, 5> limbs{};
  // Each step shifts one byte into its limb from the right. Bytes 0 to 7 fill limbs[4], the most
  // significant, and bytes 32 to 39, taken from the second digest, fill limbs[0].
  for (int i = 0; i < 40; ++i) limbs[4 - i / 8] = (limbs[4 - i / 8] << 8) | (i < 32 ? d1[i] : d2[i - 32]);
  const auto expected = crypto::ecgfp5::FromNonCanonicalBigInt(limbs);
  EXPECT_EQ(GetScalarFromSeed(kSeed).value().limbs, expected.limbs);
  EXPECT_EQ(GetScalarFromSeed(std::string(64, 'A')).value().limbs, expected.limbs) << "either case";

  std::string longSeed(128, '1');
  const auto a = GetScalarFromSeed(longSeed).value();
  // Only the last byte changes, from 0x11 to 0x12. A different scalar shows that seed bytes beyond
  // the required 32 are hashed too.
  longSeed[127] = '2';  // the 64th byte
  EXPECT_NE(GetScalarFromSeed(longSeed).value().limbs, a.limbs);
}

TEST(SeedKeyManager, KeysAreStableAndSignaturesVerify) {
  const auto c1 = NewQuorlinClient(kSeed, 304).value();
  const auto c2 = NewQuorlinClient(kSeed, 304).value();
  EXPECT_EQ(c1.keyManager->PubKeyBytes(), c2.keyManager->PubKeyBytes());
  EXPECT_EQ(c1.keyManager->PrvKeyBytes(), c2.keyManager->PrvKeyBytes());
  // The stored private key is the derived scalar itself in little-endian bytes, although the
  // digests were read big-endian.
  EXPECT_EQ(c1.keyManager->PrvKeyBytes(), crypto::ecgfp5::ToLittleEndianBytes(GetScalarFromSeed(kSeed).value()));
  // This seed differs from kSeed in its final digit only.
  const auto other = NewQuorlinClient(std::string(63, 'a') + "b", 304).value();
  EXPECT_NE(other.keyManager->PubKeyBytes(), c1.keyManager->PubKeyBytes());

  std::array<std::uint8_t, 40> message{};
  message[0] = 7;
  const auto sig = c1.keyManager->Sign(message, nullptr).value();
  // Validate returns something that tests true when verification fails, so a false value here
  // means the signature holds. The later tests read it the same way.
  EXPECT_FALSE(crypto::schnorr::Validate(c1.keyManager->PubKeyBytes(), message, sig));
  // Three bytes cannot be parsed as a message, and the error quotes them in decimal.
  std::uint8_t shortMessage[3] = {1, 2, 3};
  const auto bad = c1.keyManager->Sign(shortMessage, nullptr);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message.rfind("Failed to parse message while signing. message: [1 2 3], error: ", 0), 0u)
      << bad.error().message;
}

TEST(Client, OptionDefaults) {
  auto client = NewQuorlinClient(kSeed, 304).value();
  client.accountIndex = 25;
  client.apiKeyIndex = 4;
  const auto filled = FullFillDefaultOps(client, std::nullopt, 1000);
  // Times are in milliseconds: the default expiry lies 599000 ms, one second under ten minutes,
  // after the given clock.
  EXPECT_EQ(filled.ExpiredAt, 1000 + 599000);
  EXPECT_EQ(filled.FromAccountIndex, 25);
  EXPECT_EQ(filled.ApiKeyIndex, 4);
  // The nonce gets no default; it stays empty after the filling step.
  EXPECT_FALSE(filled.Nonce);
  tx::TransactOpts preset;
  preset.ExpiredAt = 77;
  preset.ApiKeyIndex = 9;
  preset.FromAccountIndex = 1;
  // Values that the caller has set win over the client's own indices and over the computed expiry.
  const auto kept = FullFillDefaultOps(client, preset, 1000);
  EXPECT_EQ(kept.ExpiredAt, 77);
  EXPECT_EQ(kept.ApiKeyIndex, 9);
  EXPECT_EQ(kept.FromAccountIndex, 1);
  EXPECT_EQ(FullFillDefaultOps(client, std::nullopt, 1001).ExpiredAt, filled.ExpiredAt + 1);
}

TEST(Client, SignedTransactionsCarryAVerifiableSignatureOverTheirHash) {
  auto client = NewQuorlinClient(kSeed, 304).value();
  client.accountIndex = 25;
  tx::TransactOpts opts;
  opts.Nonce = 3;
  tx::L2CreateSubAccountTxInfo request;
  const auto signed1 = GetTransaction(client, request, opts, 1000).value();
  EXPECT_EQ(signed1.Nonce, 3);
  EXPECT_EQ(signed1.AccountIndex, 25);
  EXPECT_EQ(signed1.ExpiredAt, 600000);
  // Recomputes the hash from the finished transaction with the client's chain id, 304. This shows
  // that SignedHash and the signature cover the filled-in fields, and that the hash does not
  // depend on the signature already stored there.
  const auto hash = tx::Hash(signed1, 304).value();
  EXPECT_EQ(signed1.SignedHash, tx::Hex(hash));
  EXPECT_FALSE(crypto::schnorr::Validate(client.keyManager->PubKeyBytes(), hash, *signed1.Sig));
  const auto signed2 = GetTransaction(client, request, opts, 1000).value();
  EXPECT_EQ(signed2.SignedHash, signed1.SignedHash);
  EXPECT_NE(signed2.Sig, signed1.Sig) << "fresh nonce per signature";

  // A negative nonce is refused with an error, not signed.
  opts.Nonce = -1;
  EXPECT_EQ(GetTransaction(client, request, opts, 1000).error().message, "AccountNonce should not be less than 0");
  QuorlinClient keyless = client;
  // Resets the pointer in the copy only. With the options left empty as well, the absent key
  // manager is the error reported.
  keyless.keyManager.reset();
  EXPECT_EQ(GetTransaction(keyless, request, tx::TransactOpts{}, 1000).error().message, "key manager is nil");
}

TEST(Client, WalletSignatureIntake) {
  auto client = NewQuorlinClient(kSeed, 304).value();
  client.accountIndex = 25;
  tx::TransactOpts opts;
  opts.Nonce = 0;
  tx::L2ChangePubKeyTxInfo change;
  const auto own = client.keyManager->PubKeyBytes();
  // The key being registered is the client's own, so it matches the key that signs the
  // transaction.
  change.PubKey = tx::Bytes(own.begin(), own.end());
  const std::string one[] = {"0xsig"};
  const std::string two[] = {"0xa", "0xb"};
  // Exactly one wallet signature is accepted, and its text is stored unchanged; none and two are
  // separate errors.
  EXPECT_EQ(GetChangePubKeyTransaction(client, change, one, opts, 0).value().L1Sig, "0xsig");
  EXPECT_EQ(GetChangePubKeyTransaction(client, change, {}, opts, 0).error().message,
            "signature is expected to be passed");
  EXPECT_EQ(GetChangePubKeyTransaction(client, change, two, opts, 0).error().message, "multiple signatures provided");
  change.PubKey = tx::Bytes(40, 0);  // revocation: signed without self-check
  EXPECT_TRUE(GetChangePubKeyTransaction(client, change, one, opts, 0).ok());

  tx::L2TransferTxInfo transfer;
  transfer.AssetIndex = 3;
  transfer.Amount = 1;
  // An empty string and a bare "0x" both count as no wallet signature. A transfer goes through
  // with either, and L1Sig is left empty.
  for (const char* empty : {"", "0x"}) {
    const std::string sigs[] = {empty};
    EXPECT_EQ(GetTransferTransaction(client, transfer, sigs, opts, 0).value().L1Sig, "");
  }
  EXPECT_EQ(GetTransferTransaction(client, transfer, one, opts, 0).value().L1Sig, "0xsig");
}

TEST(AuthToken, TextAndSignature) {
  auto client = NewQuorlinClient(kSeed, 304).value();
  // This clock is in seconds, unlike the milliseconds passed to GetTransaction, and the deadline
  // falls 3600 seconds later.
  const std::int64_t now = 1700000000;
  const auto t1 = CreateAuthToken(client, 12, 3, now).value();
  const auto t2 = CreateAuthToken(client, 12, 3, now).value();
  EXPECT_EQ(t1.deadline, now + 3600);
  EXPECT_EQ(t1.accountIndex, 12);
  EXPECT_EQ(t1.apiKeyIndex, 3);
  // 160 hex digits are an 80-byte signature.
  EXPECT_EQ(t1.signature.size(), 160u);
  EXPECT_EQ(t1.token, "1700003600:12:3:" + t1.signature);
  EXPECT_EQ(t1.deadline, t2.deadline);
  EXPECT_NE(t1.signature, t2.signature);

  // Both verify over the plain-set hash of the text's 8-byte chunks.
  const std::string text = "1700003600:12:3";
  // The text has 15 characters, so it splits into chunks of 8 and 7 bytes. ASCII bytes are below
  // 0x80, which keeps each chunk below p and lets the canonical decoder accept it.
  auto chunks = crypto::goldilocks::ArrayFromCanonicalLittleEndianBytes(
                    {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})
                    .value();
  ASSERT_EQ(chunks.size(), 2u);
  const auto hash = crypto::gfp5::ToLittleEndianBytes(crypto::poseidon2_goldilocks::HashToQuinticExtension(chunks));
  // The two signatures differ, yet both verify over the one hash, since the text they sign is the
  // same.
  for (const auto* t : {&t1, &t2})
    EXPECT_FALSE(crypto::schnorr::Validate(client.keyManager->PubKeyBytes(), hash, FromHex(t->signature)));
}

}  // namespace
}  // namespace quorlin::keys
