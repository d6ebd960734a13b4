// Every kind the client signs reads back into the same record: written by the
// signer's JSON writer, decoded here, written again, the texts match.
#include <gtest/gtest.h>

#include "quorlin/signer/tx/json.hpp"
#include "tx/tx_decode.hpp"

namespace qdx {
namespace {

namespace tx = quorlin::tx;

// Fills in the members that the signed kinds share, so a test sets only what is particular to its
// own kind. The account index is 2^48 - 2, and the nonce is 2^53 + 1, which a decoder going
// through a double would round to 9007199254740992.
template <class Tx>
Tx signedShape(Tx t) {
  t.AccountIndex = 281'474'976'710'654;  // the widths' edges
  t.ApiKeyIndex = 254;
  t.ExpiredAt = 1'765'000'600'000;
  t.Nonce = 9'007'199'254'740'993;  // past a double's exact integers
  t.Sig = tx::Bytes(80, 0xab);
  return t;
}

// Non-zero values throughout, so a member lost in decoding would show in the rewritten text. The
// client index is 2^48 - 1 and the price 2^32 - 1.
tx::OrderInfo order() {
  tx::OrderInfo o;
  o.MarketIndex = 2048;
  o.ClientOrderIndex = 281'474'976'710'655;
  o.BaseAmount = 5;
  o.Price = 4'294'967'295;
  o.IsAsk = 1;
  o.Type = 3;
  o.TimeInForce = 2;
  o.ReduceOnly = 1;
  o.TriggerPrice = 7;
  o.OrderExpiry = 1'765'000'000'000;
  return o;
}

// Compares texts instead of records, so no kind needs an equality operator. The visitor writes
// whichever kind the decoder chose, and typeOf then confirms that choice.
template <class Tx>
void roundTrips(const Tx& t) {
  const std::string text = tx::ToJson(t);
  DecodeResult back = decodeTx(int(Tx::kType), text);
  // Has to stop here on failure, since the next line dereferences the result. The assertion leaves
  // only this helper, so the remaining kinds are still tried.
  ASSERT_TRUE(back.tx) << text << ": " << back.message;
  EXPECT_EQ(std::visit([](const auto& x) { return tx::ToJson(x); }, *back.tx), text);
  EXPECT_EQ(typeOf(*back.tx), int(Tx::kType));
}

TEST(TxDecode, EveryKindReadsBackToTheSameText) {
  tx::L2ChangePubKeyTxInfo k8;
  k8.PubKey = tx::Bytes(40, 7);
  k8.L1Sig = "0x12";
  roundTrips(signedShape(k8));
  roundTrips(signedShape(tx::L2CreateSubAccountTxInfo{}));
  tx::L2CreatePublicPoolTxInfo k10;
  k10.OperatorFee = 1;
  k10.InitialTotalShares = 2;
  k10.MinOperatorShareRate = 65535;
  roundTrips(signedShape(k10));
  tx::L2UpdatePublicPoolTxInfo k11;
  k11.PublicPoolIndex = -1;
  k11.Status = 1;
  roundTrips(signedShape(k11));
  tx::L2TransferTxInfo k12;
  k12.ToAccountIndex = -1;
  k12.AssetIndex = -3;
  k12.Amount = -5;
  k12.Memo[31] = 255;
  k12.L1Sig = "";
  k12.Attributes.entries = {{1, 9}, {2, 100}};
  roundTrips(signedShape(k12));
  tx::L2WithdrawTxInfo k13;
  // The largest unsigned 64-bit value, 2^64 - 1: read as a signed number it would come back as -1
  // or be refused.
  k13.Amount = 18'446'744'073'709'551'615ull;
  roundTrips(signedShape(k13));
  tx::L2CreateOrderTxInfo k14;
  k14.Order = order();
  roundTrips(signedShape(k14));
  tx::L2CancelOrderTxInfo k15;
  // The lowest signed 16-bit value. The refusal test below takes the other side, 32768, one past
  // the highest.
  k15.MarketIndex = -32768;
  k15.Index = int64_t{1} << 50;
  roundTrips(signedShape(k15));
  tx::L2CancelAllOrdersTxInfo k16;
  k16.TimeInForce = 1;
  k16.Time = 3;
  roundTrips(signedShape(k16));
  tx::L2ModifyOrderTxInfo k17;
  k17.Price = 1;
  roundTrips(signedShape(k17));
  roundTrips(signedShape(tx::L2MintSharesTxInfo{}));
  roundTrips(signedShape(tx::L2BurnSharesTxInfo{}));
  tx::L2UpdateLeverageTxInfo k20;
  k20.InitialMarginFraction = 500;
  roundTrips(signedShape(k20));
  tx::L2CreateGroupedOrdersTxInfo k28;
  k28.GroupingType = 3;
  k28.Orders = {order(), order(), order()};
  roundTrips(signedShape(k28));
  tx::L2UpdateMarginTxInfo k29;
  k29.USDCAmount = -5;
  roundTrips(signedShape(k29));
  roundTrips(signedShape(tx::L2CreateStakingPoolTxInfo{}));
  roundTrips(signedShape(tx::L2StakeAssetsTxInfo{}));
  roundTrips(signedShape(tx::L2UnstakeAssetsTxInfo{}));
  roundTrips(signedShape(tx::L2UpdateAccountConfigTxInfo{}));
  tx::L2UpdateAccountAssetConfigTxInfo k42;
  k42.AssetIndex = 3;
  roundTrips(signedShape(k42));
}

TEST(TxDecode, RefusesTextsThatAreNotTheKindsRecord) {
  tx::L2CancelOrderTxInfo cancel = signedShape(tx::L2CancelOrderTxInfo{});
  const std::string good = tx::ToJson(cancel);
  // Edits the first match only. If the writer's spelling changes and the text is not found,
  // replace throws on the npos position, so a case can't pass by sending an unedited record.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Each text differs from a good record in one respect. The signature cases cut 116 characters: 6
  // for the name and colon, 2 quotes, and 108 of base64 for 80 bytes. The short signature put in
  // their place holds just 2 bytes.
  const std::pair<std::string, std::string> bad[] = {
      {"not JSON", "{oops"},
      {"a member missing", replaced("\"MarketIndex\":0,", "")},
      {"past its width", replaced("\"MarketIndex\":0", "\"MarketIndex\":32768")},
      {"a fraction", replaced("\"MarketIndex\":0", "\"MarketIndex\":0.5")},
      {"a text for a number", replaced("\"MarketIndex\":0", "\"MarketIndex\":\"0\"")},
      {"unsigned key index negative", replaced("\"ApiKeyIndex\":254", "\"ApiKeyIndex\":-1")},
      {"a short signature", replaced(good.substr(good.find("\"Sig\":"), 116), "\"Sig\":\"q6s=\"")},
      {"unsigned", replaced(good.substr(good.find("\"Sig\":"), 116), "\"Sig\":null")},
      {"a member given twice", replaced("\"MarketIndex\":0,", "\"MarketIndex\":0,\"MarketIndex\":1,")},
      {"a member given twice, once with the same value",
       replaced("\"MarketIndex\":0,", "\"MarketIndex\":0,\"MarketIndex\":0,")},
      {"a number past 64 bits", replaced("\"MarketIndex\":0", "\"MarketIndex\":18446744073709551616")},
  };
  for (const auto& [what, text] : bad) {
    DecodeResult r = decodeTx(15, text);
    EXPECT_FALSE(r.tx) << what << ": " << text;
    // The other texts are well-formed objects, so they must be turned down for a member and not
    // for their syntax.
    if (what != "not JSON") {
      EXPECT_NE(r.message, "tx_info is not a JSON object") << what << ": " << text;
    }
    EXPECT_EQ(r.failure, DecodeFailure::BadInfo) << what;
  }
  // The record itself is good, so only the type code can be the reason.
  EXPECT_EQ(decodeTx(7, good).failure, DecodeFailure::UnknownType);
}

}  // namespace
}  // namespace qdx
