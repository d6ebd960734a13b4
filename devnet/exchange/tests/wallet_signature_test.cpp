// The owner's wallet approval of key changes: Keccak-256, EIP-191 recovery against
// known answers, and the exchange refusing changes the owner's wallet did not sign.
#include <gtest/gtest.h>

#include <cstring>

#include "quorlin/signer/tx/encoding.hpp"
#include "signing_client.hpp"
#include "tx/tx_engine.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// The engine clock and the signed texts share this one moment, so no test depends on the real
// time.
constexpr int64_t kNow = 1'765'000'000'000;

// Made once with viem: privateKeyToAccount('0x' + '11'.repeat(32)), then its address
// and signMessage({message: 'hello'}).
const std::string kViemAddress = "0x19E7E376E7C213B7E7e7e46cc70A5dD086DAff2A";
// After 0x come 64 digits of r, 64 of s and 2 of v. So s starts at position 66 and v at 130, the
// offsets the tests below cut at.
const std::string kViemHelloSig =
    "0x9208d5f86a1f5d9c1908dbb42969925675ceb388616fc5b186c248e4967a03e02e9d28a1adcb8cce60ebcef9756dee20522a2987afea3055"
    "f"
    "4edd8380d425f891b";

// The cast matters because std::tolower is undefined for a negative char.
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Keccak-256 and SHA3-256 differ only in the padding byte, 0x01 against 0x06, yet give unrelated
// digests. The empty input checks the padding alone.
TEST(WalletSignature, KeccakIsTheOriginalPaddingNotSha3) {
  const std::string abc = "abc";
  EXPECT_EQ(tx::Hex(keccak256({})), "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
  EXPECT_EQ(tx::Hex(keccak256({reinterpret_cast<const uint8_t*>(abc.data()), abc.size()})),
            "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45");
}

TEST(WalletSignature, RecoversTheAddressOfAPersonalSignAndRejectsMalformedOnes) {
  EXPECT_EQ(recoverSigner("hello", kViemHelloSig), lower(kViemAddress));
  std::string zero_one_v = kViemHelloSig;
  // The signature ends in 1b, which is 27. Some wallets write the same recovery number as 0, so
  // both forms must give one address.
  zero_one_v.replace(130, 2, "00");
  EXPECT_EQ(recoverSigner("hello", zero_one_v), lower(kViemAddress));
  // The test wallet signs as viem does (both deterministic), so the helper is checked too.
  EXPECT_EQ(TestWallet(0x11).address(), lower(kViemAddress));
  EXPECT_EQ(TestWallet(0x11).sign("hello"), kViemHelloSig);

  // Recovery does not fail on the wrong text, so a result alone proves nothing; a caller must
  // compare the address with the one it expects.
  const auto other = recoverSigner("hello!", kViemHelloSig);
  ASSERT_TRUE(other);  // another text recovers some other address
  EXPECT_NE(*other, lower(kViemAddress));

  // Keeps 0x, r and s, which are 130 characters, and puts another v behind them.
  auto withV = [](const char* v) { return kViemHelloSig.substr(0, 130) + v; };
  struct Case {
    const char* what;
    std::string sig;
  };
  // Accepted values of v are 0, 1, 27 and 28, so 2 and 29 fail. Both r and s must lie from 1 to
  // one below the group order, which rules out the last two rows.
  const Case malformed[] = {
      {"empty", ""},
      {"no 0x", kViemHelloSig.substr(2)},
      {"64 bytes", kViemHelloSig.substr(0, 130)},
      {"66 bytes", kViemHelloSig + "00"},
      {"not hexadecimal", "0x" + std::string(128, 'g') + "1b"},
      {"v of 29", withV("1d")},
      {"v of 2", withV("02")},
      {"r of zero", "0x" + std::string(64, '0') + kViemHelloSig.substr(66)},
      {"s of the group order",
       kViemHelloSig.substr(0, 66) + "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141" + "1b"},
  };
  for (const Case& c : malformed) EXPECT_FALSE(recoverSigner("hello", c.sig)) << c.what;
}

// An engine with the account of the 0x11 wallet (first seen in checksum case) and
// a client for its slot 4.
class KeyChange : public ::testing::Test {
 protected:
  KeyChange() {
    account = &accounts.mainOf(kViemAddress, kNow);
    // value() throws if the client cannot be made, so a bad setup fails at once instead of inside
    // a test.
    client = quorlin::keys::NewQuorlinClient(std::string(64, '5'), 304).value();
    client.accountIndex = account->index;
    client.apiKeyIndex = 4;
    const auto pk = client.keyManager->PubKeyBytes();
    key = tx::Bytes(pk.begin(), pk.end());
  }
  // The expiry lies ten minutes after kNow, so no refusal here comes from an expired transaction.
  tx::TransactOpts opts(int64_t nonce, uint8_t slot = 4) const {
    tx::TransactOpts o;
    o.FromAccountIndex = client.accountIndex;
    o.ApiKeyIndex = slot;
    o.Nonce = nonce;
    o.ExpiredAt = kNow + 600'000;
    return o;
  }
  // The transaction is for slot 4 whatever the approval was signed for; passing other values to
  // approval is how the tests produce a mismatch.
  std::variant<std::vector<std::string>, TxRefusal> send(const tx::Bytes& pub_key, const std::string& wallet_sig,
                                                         int64_t nonce) {
    return engine.send(8, tx::ToJson(keyChange(client, pub_key, wallet_sig, opts(nonce), kNow)));
  }
  // Builds the text from the same client, options and time as send, so equal key, nonce and slot
  // give an approval that matches.
  std::string approval(const TestWallet& wallet, const tx::Bytes& pub_key, int64_t nonce, uint8_t slot = 4) {
    return wallet.sign(registrationText(client, pub_key, opts(nonce, slot), kNow));
  }

  // Must be declared before engine, which is constructed from it: members are initialised in
  // declaration order.
  Accounts accounts{100'000'000'000};
  TxEngine engine{accounts, [] { return kNow; }};
  Account* account = nullptr;
  quorlin::keys::QuorlinClient client;
  tx::Bytes key;
  const TestWallet owner{0x11};
  const TestWallet stranger{0x22};
};

TEST_F(KeyChange, OnlyTheOwnersWalletRegistersOrRevokesAKey) {
  ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(send(key, approval(owner, key, 0), 0)));
  ASSERT_TRUE(account->key(4));
  EXPECT_EQ(tx::Hex(account->key(4)->public_key), tx::Hex(key));
  EXPECT_EQ(account->nonceOf(4), 1);

  std::string flipped = approval(owner, key, 1);
  static constexpr char kDigits[] = "0123456789abcdef";
  // Position 40 lies inside r. XOR with 1 flips the lowest bit of that digit, turning a into b,
  // for example, so the text stays valid hexadecimal. The lookup relies on lower-case digits.
  flipped[40] = kDigits[(std::strchr(kDigits, flipped[40]) - kDigits) ^ 1];
  const tx::Bytes revoked(40, 0);
  struct Case {
    const char* what;
    tx::Bytes pub_key;
    std::string sig;
  };
  // Each row is sent with nonce 1, the next one expected, so the approval is what gets it refused.
  const Case refused[] = {
      {"signed by another address", key, approval(stranger, key, 1)},
      {"one bit of the signature flipped", key, flipped},
      {"signed over another nonce", key, approval(owner, key, 2)},
      {"signed over another slot", key, approval(owner, key, 1, 5)},
      {"signed over another key", key, approval(owner, revoked, 1)},
      {"a made-up signature of the right form", key, "0x" + std::string(128, 'a') + "1b"},
      {"a revocation signed by another address", revoked, approval(stranger, revoked, 1)},
  };
  for (const Case& c : refused) {
    const auto r = send(c.pub_key, c.sig, 1);
    ASSERT_TRUE(std::holds_alternative<TxRefusal>(r)) << c.what;
    EXPECT_EQ(std::get<TxRefusal>(r).code, 21504) << c.what;
    EXPECT_EQ(std::get<TxRefusal>(r).message, "fail to l1 signature") << c.what;
    // A refusal must not use up the nonce or touch the stored key.
    EXPECT_EQ(account->nonceOf(4), 1) << c.what;
    ASSERT_TRUE(account->key(4)) << c.what;
    EXPECT_EQ(tx::Hex(account->key(4)->public_key), tx::Hex(key)) << c.what;
  }
  EXPECT_EQ(engine.ofAccount(account->index, 50).size(), 1u);  // the registration only

  // Nonce 1 still works after seven refused tries with it.
  ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(send(revoked, approval(owner, revoked, 1), 1)));
  EXPECT_FALSE(account->key(4));
}

TEST_F(KeyChange, ASubAccountsKeyIsApprovedByItsMastersWallet) {
  // Both helpers read the index from client, so from here on they sign and send for the
  // sub-account.
  client.accountIndex = accounts.createSub(*account, kNow).index;
  EXPECT_TRUE(std::holds_alternative<std::vector<std::string>>(send(key, approval(owner, key, 0), 0)));
  // Nonce 1 is the right one after the registration, so only the wrong wallet can cause this
  // refusal.
  const auto refused = send(key, approval(stranger, key, 1), 1);
  ASSERT_TRUE(std::holds_alternative<TxRefusal>(refused));
  EXPECT_EQ(std::get<TxRefusal>(refused).code, 21504);
}

}  // namespace
}  // namespace qdx::test
