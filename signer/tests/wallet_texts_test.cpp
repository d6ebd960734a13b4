// The wallet texts, byte for byte.
#include <gtest/gtest.h>

#include "quorlin/signer/wallet/texts.hpp"

namespace quorlin::wallet {
namespace {

// Parentheses matter: this is 64 copies of 'a', while braces would select the initializer list and
// give two characters.
const std::string kSeed(64, 'a');
// The texts end right after this sentence, with no final newline.
constexpr const char* kTrailer = "Only sign this message for a trusted client!";

TEST(WalletTexts, NumberFormat) {
  EXPECT_EQ(GetHex10FromUint64(0), "0x0000000000000000");
  // 304 is 256 + 48, or 0x130, zero-padded to 16 digits; the chainId lines below expect the same
  // form.
  EXPECT_EQ(GetHex10FromUint64(304), "0x0000000000000130");
  // The cast wraps -1 to 2^64 - 1, so a negative value shows as sixteen f digits, without a minus
  // sign.
  EXPECT_EQ(GetHex10FromUint64(static_cast<std::uint64_t>(std::int64_t{-1})), "0xffffffffffffffff");
}

TEST(WalletTexts, KeyRegistration) {
  auto client = keys::NewQuorlinClient(kSeed, 304).value();
  client.accountIndex = 25;
  client.apiKeyIndex = 4;
  const auto pub = client.keyManager->PubKeyBytes();
  tx::TransactOpts opts;
  opts.Nonce = 0;
  const auto body = GenerateChangePubKeySignBody(client, tx::Bytes(pub.begin(), pub.end()), opts, 0).value();
  EXPECT_EQ(body, "Register Quorlin Account\n\npubkey: 0x" + tx::Hex(pub) +
                      "\nnonce: 0x0000000000000000\naccount index: 0x0000000000000019\n"
                      "api key index: 0x0000000000000004\n" +
                      kTrailer);

  // Each byte takes two hex digits, so 40 bytes give 80; the newline in the pattern pins the key's
  // end.
  const auto revoke = GenerateChangePubKeySignBody(client, tx::Bytes(40, 0), opts, 0).value();
  EXPECT_NE(revoke.find("pubkey: 0x" + std::string(80, '0') + "\n"), std::string::npos);

  client.apiKeyIndex = 255;  // a text is never made for a transaction that fails
  // The same arguments succeeded above with index 4, so only the index can cause this error.
  EXPECT_EQ(GenerateChangePubKeySignBody(client, tx::Bytes(40, 0), opts, 0).error().message,
            "ApiKeyIndex should not be larger than 254");
}

TEST(WalletTexts, Transfer) {
  auto client = keys::NewQuorlinClient(kSeed, 304).value();
  client.accountIndex = 25;
  tx::L2TransferTxInfo t;
  // Sender and receiver are both account 25 (0x19), so only the routes, 0 and 1, tell the two
  // lines apart.
  t.ToAccountIndex = 25;
  t.AssetIndex = 3;
  t.FromRouteType = 0;
  t.ToRouteType = 1;
  t.Amount = 1000000;
  t.USDCFee = 0;
  tx::TransactOpts opts;
  opts.Nonce = 2;
  std::string body = GenerateTransferSignBody(client, t, opts, 0).value();
  // The API key index and memo were not set above, and both must print as zeros. The memo is 32
  // raw bytes, hence 64 digits and no 0x; 1000000 becomes 0xf4240.
  EXPECT_EQ(body,
            "Transfer\n\nnonce: 0x0000000000000002\nfrom: 0x0000000000000019 (route 0x0000000000000000)\n"
            "api key: 0x0000000000000000\nto: 0x0000000000000019 (route 0x0000000000000001)\n"
            "asset: 0x0000000000000003\namount: 0x00000000000f4240\nfee: 0x0000000000000000\n"
            "chainId: 0x0000000000000130\nmemo: " +
                std::string(64, '0') + "\n" + kTrailer);

  const std::uint8_t address[20] = {0xAB, 0xCD, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0xEF};
  // The 20 bytes fill the front of the memo and the other 12 stay zero, hence the 24 trailing
  // zeros. 0xAB must come out in lower case and 1 as "01".
  std::copy(std::begin(address), std::end(address), t.Memo.begin());
  body = GenerateTransferSignBody(client, t, opts, 0).value();
  EXPECT_NE(body.find("\nmemo: abcd0102030405060708090a0b0c0d0e0f1011ef" + std::string(24, '0') + "\n"),
            std::string::npos);

  t.Amount = 0;
  EXPECT_EQ(GenerateTransferSignBody(client, t, opts, 0).error().message, "TransferAmount should be larger than 1");
}

TEST(WalletTexts, AirdropAllocation) {
  // The JSON goes in verbatim, its quotes unescaped.
  EXPECT_EQ(AirdropAllocationText("[{\"a\":1}]", 304).value(),
            std::string("Airdrop Allocation\n\nallocations: [{\"a\":1}]\nchainId: 0x0000000000000130\n") + kTrailer);
}

// An allocation must not be able to add lines (say a second "chainId:") to the text.
TEST(WalletTexts, AirdropAllocationRefusesLineBreaksAndControls) {
  using Texts = std::initializer_list<std::string>;
  // The explicit length 3 keeps the embedded NUL; without it the string would stop at "a". In
  // UTF-8, U+0085 is C2 85 and U+2028 is E2 80 A8, so the check has to match sequences: C2 A0, E2
  // 80 A7 and a lone C2 are accepted below.
  const Texts refused = {"a\nchainId: 0x0000000000000001",
                         std::string("a\0b", 3),
                         "a\rb",
                         "a\tb",
                         "\x1b[2J",
                         "a\x7f",
                         "a\u0085b" /* NEL */,
                         "a\u009f",
                         "a\u2028b",
                         "a\u2029b",
                         "\n"};
  for (const std::string& bad : refused) {
    const auto r = AirdropAllocationText(bad, 304);
    // ASSERT ends the test here, so error() is not read from a successful result; PrintToString
    // keeps control characters readable in the log.
    ASSERT_FALSE(r.ok()) << ::testing::PrintToString(bad);
    EXPECT_EQ(r.error().message, "allocations must not contain control characters");
  }
  // Other text passes unchanged, non-ASCII letters and spaces included.
  for (const std::string& good : Texts{"", " ", "a b", "caf\xc3\xa9", "\xc2\xa0", "\xe2\x80\xa7", "\xc2", "~"})
    EXPECT_EQ(AirdropAllocationText(good, 304).value(),
              "Airdrop Allocation\n\nallocations: " + good + "\nchainId: 0x0000000000000130\n" + kTrailer);
}

}  // namespace
}  // namespace quorlin::wallet
