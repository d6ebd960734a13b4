// Golden txInfo texts, one record of each kind: member names, order and encodings are
// what the exchange parses.
#include <gtest/gtest.h>

#include <numeric>

#include "quorlin/signer/tx/encoding.hpp"
#include "quorlin/signer/tx/json.hpp"

namespace quorlin::tx {
namespace {

// The quoted base64 text of the 80 bytes that Signed() puts in Sig, 0 up to 79. Eighty bytes make
// 26 groups of three with two left over, so the text is 27 * 4 = 108 characters long and ends in
// one pad. If the fill there changes, this constant must change with it.
constexpr const char* kSig =
    "\"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk8=\"";

// Builds a record with the shared fields already set, so a test adds just the members of its own
// kind. Tx cannot be deduced and has to be named at the call. Tail() and the heads in the tests
// spell out the same values as text.
template <class Tx>
Tx Signed() {
  Tx tx;
  tx.AccountIndex = 5;
  tx.ApiKeyIndex = 3;
  tx.ExpiredAt = 1700000000000;
  tx.Nonce = 7;
  Bytes sig(80);
  // Counting bytes make a dropped, repeated or swapped byte visible in the base64 text.
  std::iota(sig.begin(), sig.end(), 0);
  tx.Sig = sig;
  // A marker that no expected text contains: a writer that put SignedHash into the JSON would fail
  // the full comparisons.
  tx.SignedHash = "must-not-appear";
  return tx;
}

// Starts with a comma so that it joins straight onto the last member of a kind. The argument
// replaces everything after Sig, closing brace included, so a kind without L2TxAttributes passes
// "}".
std::string Tail(const char* attributes = ",\"L2TxAttributes\":null}") {
  return std::string(",\"ExpiredAt\":1700000000000,\"Nonce\":7,\"Sig\":") + kSig + attributes;
}

// Filled by position, so the values must follow the field order of OrderInfo. Both prices exceed
// 2147483647, the int32 maximum: written through a signed 32-bit type, 4000000000 would come out
// as -294967296.
OrderInfo SampleOrder(std::int16_t market = 1) {
  return OrderInfo{market, 11, 1000, 4000000000u, 1, 3, 1, 1, 3900000000u, 1700000600000};
}
// The text of SampleOrder() with its default market. It has no braces because a single order's
// members stand directly in the transaction object, while a grouped record puts a pair around each
// entry.
const std::string kOrderJson =
    "\"MarketIndex\":1,\"ClientOrderIndex\":11,\"BaseAmount\":1000,\"Price\":4000000000,\"IsAsk\":1,\"Type\":3,"
    "\"TimeInForce\":1,\"ReduceOnly\":1,\"TriggerPrice\":3900000000,\"OrderExpiry\":1700000600000";

// L1Sig stands between PubKey and ExpiredAt here, while a transfer writes it after Sig, so its
// place depends on the kind.
TEST(TxJson, ChangePubKeyKeepsL1SigBeforeExpiry) {
  auto tx = Signed<L2ChangePubKeyTxInfo>();
  Bytes pub(40);
  std::iota(pub.begin(), pub.end(), 100);
  tx.PubKey = pub;
  tx.L1Sig = "0xabc";
  EXPECT_EQ(ToJson(tx),
            "{\"AccountIndex\":5,\"ApiKeyIndex\":3,"
            "\"PubKey\":\"ZGVmZ2hpamtsbW5vcHFyc3R1dnd4eXp7fH1+f4CBgoOEhYaHiImKiw==\",\"L1Sig\":\"0xabc\"" +
                Tail());
  tx.PubKey = Bytes(40, 0);  // revocation
  // Just the key has changed since the full comparison above, so finding that one member is
  // enough.
  EXPECT_NE(ToJson(tx).find("\"PubKey\":\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\""),
            std::string::npos);
}

// Whole texts are compared, so a missing, extra or misplaced member fails just as a wrong value
// does.
TEST(TxJson, EachKindWritesItsMembersInOrder) {
  const std::string head = "{\"AccountIndex\":5,\"ApiKeyIndex\":3";
  // Withdrawals and transfers name the account differently in the text, though Signed() sets the
  // same AccountIndex field for them.
  const std::string fromHead = "{\"FromAccountIndex\":5,\"ApiKeyIndex\":3";

  EXPECT_EQ(ToJson(Signed<L2CreateSubAccountTxInfo>()), head + Tail());

  auto pool = Signed<L2CreatePublicPoolTxInfo>();
  pool.OperatorFee = 100;
  pool.InitialTotalShares = 2000;
  pool.MinOperatorShareRate = 30;
  EXPECT_EQ(ToJson(pool),
            head + ",\"OperatorFee\":100,\"InitialTotalShares\":2000,\"MinOperatorShareRate\":30" + Tail());

  auto update = Signed<L2UpdatePublicPoolTxInfo>();
  // 2^47 + 1: cut to 32 bits it would print as 1.
  update.PublicPoolIndex = 140737488355329;
  update.Status = 1;
  update.OperatorFee = 100;
  update.MinOperatorShareRate = 30;
  EXPECT_EQ(ToJson(update), head +
                                ",\"PublicPoolIndex\":140737488355329,\"Status\":1,\"OperatorFee\":100,"
                                "\"MinOperatorShareRate\":30" +
                                Tail());

  auto withdraw = Signed<L2WithdrawTxInfo>();
  withdraw.AssetIndex = 3;
  withdraw.RouteType = 1;
  withdraw.Amount = 18446744073709551615ull;  // written unsigned
  EXPECT_EQ(ToJson(withdraw), fromHead + ",\"AssetIndex\":3,\"RouteType\":1,\"Amount\":18446744073709551615" + Tail());

  auto order = Signed<L2CreateOrderTxInfo>();
  order.Order = SampleOrder();
  EXPECT_EQ(ToJson(order), head + "," + kOrderJson + Tail());

  auto cancel = Signed<L2CancelOrderTxInfo>();
  // A negative index shows that the number is written with its sign.
  cancel.MarketIndex = -1;
  cancel.Index = 281474976710656;
  EXPECT_EQ(ToJson(cancel), head + ",\"MarketIndex\":-1,\"Index\":281474976710656" + Tail());

  auto cancelAll = Signed<L2CancelAllOrdersTxInfo>();
  cancelAll.TimeInForce = 1;
  cancelAll.Time = 1700000001000;
  EXPECT_EQ(ToJson(cancelAll), head + ",\"TimeInForce\":1,\"Time\":1700000001000" + Tail());

  auto modify = Signed<L2ModifyOrderTxInfo>();
  modify.MarketIndex = 2048;
  modify.Index = 99;
  modify.BaseAmount = 5;
  modify.Price = 6;
  modify.TriggerPrice = 7;
  EXPECT_EQ(ToJson(modify),
            head + ",\"MarketIndex\":2048,\"Index\":99,\"BaseAmount\":5,\"Price\":6,\"TriggerPrice\":7" + Tail());

  auto mint = Signed<L2MintSharesTxInfo>();
  mint.PublicPoolIndex = 8;
  mint.ShareAmount = 9;
  EXPECT_EQ(ToJson(mint), head + ",\"PublicPoolIndex\":8,\"ShareAmount\":9" + Tail());
  auto burn = Signed<L2BurnSharesTxInfo>();
  burn.PublicPoolIndex = 8;
  burn.ShareAmount = 9;
  EXPECT_EQ(ToJson(burn), head + ",\"PublicPoolIndex\":8,\"ShareAmount\":9" + Tail());

  auto leverage = Signed<L2UpdateLeverageTxInfo>();
  leverage.MarketIndex = 2;
  leverage.InitialMarginFraction = 500;
  leverage.MarginMode = 1;
  EXPECT_EQ(ToJson(leverage), head + ",\"MarketIndex\":2,\"InitialMarginFraction\":500,\"MarginMode\":1" + Tail());

  auto grouped = Signed<L2CreateGroupedOrdersTxInfo>();
  grouped.GroupingType = 3;
  // Two entries are the least that show the comma between the objects.
  grouped.Orders = {SampleOrder(), SampleOrder()};
  EXPECT_EQ(ToJson(grouped),
            head + ",\"GroupingType\":3,\"Orders\":[{" + kOrderJson + "},{" + kOrderJson + "}]" + Tail());

  auto margin = Signed<L2UpdateMarginTxInfo>();
  margin.MarketIndex = 4;
  margin.USDCAmount = -5;
  margin.Direction = 0;
  EXPECT_EQ(ToJson(margin), head + ",\"MarketIndex\":4,\"USDCAmount\":-5,\"Direction\":0" + Tail());

  auto staking = Signed<L2CreateStakingPoolTxInfo>();
  staking.InitialTotalShares = 10000000000;
  staking.MinOperatorShareRate = 10;
  EXPECT_EQ(ToJson(staking), head + ",\"InitialTotalShares\":10000000000,\"MinOperatorShareRate\":10" + Tail());

  auto stake = Signed<L2StakeAssetsTxInfo>();
  stake.StakingPoolIndex = 12;
  stake.ShareAmount = 13;
  EXPECT_EQ(ToJson(stake), head + ",\"StakingPoolIndex\":12,\"ShareAmount\":13" + Tail());
  auto unstake = Signed<L2UnstakeAssetsTxInfo>();
  unstake.StakingPoolIndex = 12;
  unstake.ShareAmount = 13;
  EXPECT_EQ(ToJson(unstake), head + ",\"StakingPoolIndex\":12,\"ShareAmount\":13" + Tail());

  auto config = Signed<L2UpdateAccountConfigTxInfo>();
  config.AccountTradingMode = 1;
  EXPECT_EQ(ToJson(config), head + ",\"AccountTradingMode\":1" + Tail());

  auto assetConfig = Signed<L2UpdateAccountAssetConfigTxInfo>();
  assetConfig.AssetIndex = 3;
  assetConfig.AssetMarginMode = 1;
  // This kind ends right after Sig, with no L2TxAttributes member.
  EXPECT_EQ(ToJson(assetConfig), head + ",\"AssetIndex\":3,\"AssetMarginMode\":1" + Tail("}"));
}

// The tail is written out by hand because L1Sig comes between Sig and the attributes. Left unset,
// L1Sig becomes an empty string, whereas an unset Sig becomes null.
TEST(TxJson, TransferWritesMemoAsNumbersAndL1SigAfterSig) {
  auto tx = Signed<L2TransferTxInfo>();
  tx.ToAccountIndex = 6;
  tx.AssetIndex = 3;
  tx.FromRouteType = 0;
  tx.ToRouteType = 1;
  // 2^32 + 5, which would print as 5 if it were cut to 32 bits.
  tx.Amount = 4294967301;
  tx.USDCFee = 0;
  tx.Memo[0] = 255;
  tx.Memo[31] = 1;
  std::string memo = "[255";
  // Thirty zeros for indexes 1 to 30, so the array has 32 numbers with both ends set. The test
  // does not set those entries, so they must start out as zero.
  for (int i = 1; i < 31; ++i) memo += ",0";
  memo += ",1]";
  EXPECT_EQ(ToJson(tx),
            "{\"FromAccountIndex\":5,\"ApiKeyIndex\":3,\"ToAccountIndex\":6,\"AssetIndex\":3,"
            "\"FromRouteType\":0,\"ToRouteType\":1,\"Amount\":4294967301,\"USDCFee\":0,\"Memo\":" +
                memo + ",\"ExpiredAt\":1700000000000,\"Nonce\":7,\"Sig\":" + kSig +
                ",\"L1Sig\":\"\",\"L2TxAttributes\":null}");
}

// The attribute keys sort as strings, giving "1", "10", "2"; numeric order would put 10 last. The
// fields left alone must start at zero and still be written.
TEST(TxJson, UnsignedRecordWritesNullSigAndAttributesInTextOrder) {
  L2CreateSubAccountTxInfo tx;
  tx.Attributes.entries = {{2, 10}, {1, 42}, {10, -1}};
  EXPECT_EQ(ToJson(tx),
            "{\"AccountIndex\":0,\"ApiKeyIndex\":0,\"ExpiredAt\":0,\"Nonce\":0,\"Sig\":null,"
            "\"L2TxAttributes\":{\"1\":42,\"10\":-1,\"2\":10}}");
}

// The text forms every answer is built from, at their edges: escapes between and at the
// ends of plain runs, every padding of base64, and the widest numbers.
TEST(TxTextForms, EscapesPadsAndWritesNumbersAsTheStandardForms) {
  // The control-byte row passes its length, since a plain literal would stop at the NUL. Bytes
  // from 0x7f up go through unescaped. In the last row the space after \xa9 also ends the hex
  // escape, which would otherwise take in any hex digit that followed.
  const std::pair<std::string_view, std::string_view> json[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"\"a\"", "\"\\\"a\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"\n\r\t", "\"\\n\\r\\t\""},
      {std::string_view("\x01x\x1f\0", 4), "\"\\u0001x\\u001f\\u0000\""},
      {"caf\xc3\xa9 \x7f", "\"caf\xc3\xa9 \x7f\""},
  };
  for (const auto& [text, literal] : json) {
    EXPECT_EQ(JsonString(text), literal);
    std::string out = "{";
    // The append form must keep what the string already holds, here the brace.
    AppendJsonString(out, text);
    EXPECT_EQ(out, "{" + std::string(literal));
  }
  // The first two bytes yield the 6-bit values 62 and 63, which pins '+' and '/' as the alphabet's
  // last characters. Lengths 0 to 4 cover each remainder by three, and so two pads, one and none.
  const std::uint8_t bytes[] = {0xfb, 0xff, 0x00, 0x61};
  EXPECT_EQ(Base64({bytes, 0}), "");
  EXPECT_EQ(Base64({bytes, 1}), "+w==");
  EXPECT_EQ(Base64({bytes, 2}), "+/8=");
  EXPECT_EQ(Base64({bytes, 3}), "+/8A");
  EXPECT_EQ(Base64({bytes, 4}), "+/8AYQ==");
  EXPECT_EQ(Hex(bytes), "fbff0061");
  std::string numbers;
  // INT64_MIN has no positive counterpart in int64, so a writer that simply negated it would
  // overflow.
  AppendDecimal(numbers, std::int64_t{INT64_MIN});
  numbers += ' ';
  AppendDecimal(numbers, std::uint64_t{UINT64_MAX});
  numbers += ' ';
  AppendDecimal(numbers, std::int64_t{0});
  EXPECT_EQ(numbers, "-9223372036854775808 18446744073709551615 0");
}

}  // namespace
}  // namespace quorlin::tx
