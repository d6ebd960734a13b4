// What each kind's hash absorbs: the word lists, the field order (changing one field
// moves exactly its own word), sign handling, the grouped fold, attributes and kind 42.
#include <gtest/gtest.h>

#include <functional>

#include "quorlin/signer/poseidon2.hpp"
#include "quorlin/signer/poseidon2_plonky2.hpp"
#include "quorlin/signer/tx/hash.hpp"

namespace quorlin::tx {
namespace {

namespace plonky2 = crypto::poseidon2_goldilocks_plonky2;
using Words = std::vector<std::uint64_t>;
// The Goldilocks prime 2^64 - 2^32 + 1, used to write the expected field form of a negative index.
constexpr std::uint64_t kP = 0xFFFFFFFF00000001ULL;
// Chain id passed to every hash here; it is expected back as word 0.
constexpr std::uint32_t kChain = 304;
constexpr std::int64_t kE = 1700000000000;

// Fills the four fields that every kind shares with values that differ from one another, so two
// swapped prefix words would show. Other fields keep their defaults, and the tests below rely on
// those differing from the value they set.
template <class Tx>
Tx Base() {
  Tx tx;
  tx.AccountIndex = 5;
  tx.ApiKeyIndex = 3;
  tx.ExpiredAt = kE;
  tx.Nonce = 7;
  return tx;
}

// HashWords returns a plain list for most kinds but a Result for the public key change, which can
// fail on a bad key. These overloads let one template handle both.
Words Unwrap(const Words& w) { return w; }
Words Unwrap(const crypto::Result<Words>& w) { return w.value(); }

// Full hash under the test chain id. It unwraps the result directly, so it is meant only for
// transactions that hash without error.
template <class Tx>
HashBytes H(const Tx& tx) {
  return Hash(tx, kChain).value();
}

// Changing the field moves exactly the words at `at` (in list order), and the hash
// unless `at` is empty.
template <class Tx>
void ExpectFieldAt(const Tx& base, const std::function<void(Tx&)>& change, const std::vector<std::size_t>& at,
                   const char* what) {
  Tx changed = base;
  change(changed);
  const Words a = Unwrap(HashWords(base, kChain));
  const Words b = Unwrap(HashWords(changed, kChain));
  // Stops here when the lengths differ, since the loop below indexes both lists together.
  ASSERT_EQ(a.size(), b.size()) << what;
  // Positions are collected in ascending order and compared as a whole, so a field that also leaks
  // into another word fails just like one that moves none.
  std::vector<std::size_t> moved;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) moved.push_back(i);
  EXPECT_EQ(moved, at) << what;
  // An empty list claims that the field is not hashed at all, so the final hash must stay the same
  // too.
  if (at.empty()) {
    EXPECT_EQ(H(base), H(changed)) << what;
  } else {
    EXPECT_NE(H(base), H(changed)) << what;
  }
}

// Checks words 2 to 5, which hold nonce, expiry, account and key index in that order. Words 0 and
// 1, chain id and kind code, are not transaction fields and are checked by other tests. The fields
// are incremented because Base has already given them non-default values.
template <class Tx>
void ExpectCommonPrefix(const Tx& tx) {
  ExpectFieldAt<Tx>(tx, [](Tx& t) { t.Nonce += 1; }, {2}, "Nonce");
  ExpectFieldAt<Tx>(tx, [](Tx& t) { t.ExpiredAt += 1; }, {3}, "ExpiredAt");
  ExpectFieldAt<Tx>(tx, [](Tx& t) { t.AccountIndex += 1; }, {4}, "AccountIndex");
  ExpectFieldAt<Tx>(tx, [](Tx& t) { t.ApiKeyIndex += 1; }, {5}, "ApiKeyIndex");
}

TEST(TxHash, SubAccountAbsorbsTheSixPrefixWords) {
  const auto tx = Base<L2CreateSubAccountTxInfo>();
  // A kind with no fields of its own, so its list is the bare prefix; 9 is its kind code.
  EXPECT_EQ(HashWords(tx, kChain), (Words{304, 9, 7, static_cast<std::uint64_t>(kE), 5, 3}));
  const Words w = HashWords(tx, kChain);
  // With no attributes set, the hash is simply the extension-field hash of the word list, written
  // as 40 little-endian bytes.
  EXPECT_EQ(H(tx), crypto::gfp5::ToLittleEndianBytes(plonky2::HashToQuinticExtension(w)));
  EXPECT_EQ(H(tx), H(tx)) << "deterministic";
  EXPECT_NE(H(tx), Hash(tx, 305).value()) << "chain id is the first word";
  ExpectCommonPrefix(tx);
}

TEST(TxHash, EveryKindPlacesEachFieldAtItsWord) {
  {
    auto tx = Base<L2ChangePubKeyTxInfo>();
    // The key must be 40 bytes, five limbs of eight, before any words can be produced.
    tx.PubKey = Bytes(40, 1);
    ExpectCommonPrefix(tx);
    // Changes the highest byte of each little-endian limb from 1 to 9. The limb stays below p, and
    // only the word for that limb, 6 to 10, may move.
    for (std::size_t limb = 0; limb < 5; ++limb)
      ExpectFieldAt<L2ChangePubKeyTxInfo>(
          tx, [limb](auto& t) { (*t.PubKey)[limb * 8 + 7] = 9; }, {6 + limb}, "PubKey limb");
    // The signature text travels with the transaction but is left out of the words, hence the
    // empty position list.
    ExpectFieldAt<L2ChangePubKeyTxInfo>(tx, [](auto& t) { t.L1Sig = "0x1"; }, {}, "L1Sig is not hashed");
  }
  {
    using T = L2CreatePublicPoolTxInfo;
    auto tx = Base<T>();
    ExpectCommonPrefix(tx);
    ExpectFieldAt<T>(tx, [](T& t) { t.OperatorFee = 1; }, {6}, "OperatorFee");
    ExpectFieldAt<T>(tx, [](T& t) { t.InitialTotalShares = 1; }, {7}, "InitialTotalShares");
    ExpectFieldAt<T>(tx, [](T& t) { t.MinOperatorShareRate = 1; }, {8}, "MinOperatorShareRate");
  }
  {
    using T = L2UpdatePublicPoolTxInfo;
    // The pool index and status come first here, so the two fields shared with pool creation sit
    // at 8 and 9 rather than 6 and 8.
    auto tx = Base<T>();
    ExpectFieldAt<T>(tx, [](T& t) { t.PublicPoolIndex = 1; }, {6}, "PublicPoolIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.Status = 1; }, {7}, "Status");
    ExpectFieldAt<T>(tx, [](T& t) { t.OperatorFee = 1; }, {8}, "OperatorFee");
    ExpectFieldAt<T>(tx, [](T& t) { t.MinOperatorShareRate = 1; }, {9}, "MinOperatorShareRate");
  }
  {
    using T = L2TransferTxInfo;
    auto tx = Base<T>();
    ExpectCommonPrefix(tx);
    ExpectFieldAt<T>(tx, [](T& t) { t.ToAccountIndex = 1; }, {6}, "ToAccountIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.AssetIndex = 1; }, {7}, "AssetIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.FromRouteType = 1; }, {8}, "FromRouteType");
    ExpectFieldAt<T>(tx, [](T& t) { t.ToRouteType = 1; }, {9}, "ToRouteType");
    // Amounts take two words, the low 32 bits first. Setting 1 touches only the low word and
    // setting 2^32 only the high one, which pins both the split and its order.
    ExpectFieldAt<T>(tx, [](T& t) { t.Amount = 1; }, {10}, "Amount low");
    ExpectFieldAt<T>(tx, [](T& t) { t.Amount = std::int64_t{1} << 32; }, {11}, "Amount high");
    ExpectFieldAt<T>(tx, [](T& t) { t.USDCFee = 1; }, {12}, "USDCFee low");
    ExpectFieldAt<T>(tx, [](T& t) { t.USDCFee = std::int64_t{1} << 32; }, {13}, "USDCFee high");
  }
  {
    using T = L2WithdrawTxInfo;
    auto tx = Base<T>();
    ExpectCommonPrefix(tx);
    ExpectFieldAt<T>(tx, [](T& t) { t.AssetIndex = 1; }, {6}, "AssetIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.RouteType = 1; }, {7}, "RouteType");
    ExpectFieldAt<T>(tx, [](T& t) { t.Amount = 1; }, {8}, "Amount low");
    // The withdrawal amount is unsigned, so its top bit is a legal value; it lands in the high
    // word as 0x80000000.
    ExpectFieldAt<T>(tx, [](T& t) { t.Amount = std::uint64_t{1} << 63; }, {9}, "Amount high");
  }
  {
    using T = L2CreateOrderTxInfo;
    auto tx = Base<T>();
    ExpectCommonPrefix(tx);
    // The ten order fields follow the prefix directly, at words 6 to 15. Grouped orders hash the
    // same ten fields in this order.
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.MarketIndex = 1; }, {6}, "MarketIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.ClientOrderIndex = 1; }, {7}, "ClientOrderIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.BaseAmount = 1; }, {8}, "BaseAmount");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.Price = 1; }, {9}, "Price");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.IsAsk = 1; }, {10}, "IsAsk");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.Type = 1; }, {11}, "Type");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.TimeInForce = 1; }, {12}, "TimeInForce");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.ReduceOnly = 1; }, {13}, "ReduceOnly");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.TriggerPrice = 1; }, {14}, "TriggerPrice");
    ExpectFieldAt<T>(tx, [](T& t) { t.Order.OrderExpiry = 1; }, {15}, "OrderExpiry");
  }
  {
    using T = L2CancelOrderTxInfo;
    auto tx = Base<T>();
    ExpectFieldAt<T>(tx, [](T& t) { t.MarketIndex = 1; }, {6}, "MarketIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.Index = 1; }, {7}, "Index");
  }
  {
    using T = L2CancelAllOrdersTxInfo;
    auto tx = Base<T>();
    ExpectFieldAt<T>(tx, [](T& t) { t.TimeInForce = 1; }, {6}, "TimeInForce");
    ExpectFieldAt<T>(tx, [](T& t) { t.Time = 1; }, {7}, "Time");
  }
  {
    using T = L2ModifyOrderTxInfo;
    auto tx = Base<T>();
    // Unlike order creation, a change names the existing order by its index and carries just three
    // new values after it.
    ExpectFieldAt<T>(tx, [](T& t) { t.MarketIndex = 1; }, {6}, "MarketIndex");
    ExpectFieldAt<T>(tx, [](T& t) { t.Index = 1; }, {7}, "Index");
    ExpectFieldAt<T>(tx, [](T& t) { t.BaseAmount = 1; }, {8}, "BaseAmount");
    ExpectFieldAt<T>(tx, [](T& t) { t.Price = 1; }, {9}, "Price");
    ExpectFieldAt<T>(tx, [](T& t) { t.TriggerPrice = 1; }, {10}, "TriggerPrice");
  }
  {
    using T = L2MintSharesTxInfo;
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.PublicPoolIndex = 1; }, {6}, "PublicPoolIndex");
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.ShareAmount = 1; }, {7}, "ShareAmount");
    // Minting and burning have the same layout, so only the kind code in word 1 keeps equal inputs
    // from hashing alike.
    EXPECT_EQ(HashWords(Base<T>(), kChain)[1], 18u);
    using B = L2BurnSharesTxInfo;
    ExpectFieldAt<B>(Base<B>(), [](B& t) { t.PublicPoolIndex = 1; }, {6}, "PublicPoolIndex");
    ExpectFieldAt<B>(Base<B>(), [](B& t) { t.ShareAmount = 1; }, {7}, "ShareAmount");
    EXPECT_EQ(HashWords(Base<B>(), kChain)[1], 19u);
  }
  {
    using T = L2UpdateLeverageTxInfo;
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.MarketIndex = 1; }, {6}, "MarketIndex");
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.InitialMarginFraction = 1; }, {7}, "InitialMarginFraction");
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.MarginMode = 1; }, {8}, "MarginMode");
  }
  {
    using T = L2UpdateMarginTxInfo;
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.MarketIndex = 1; }, {6}, "MarketIndex");
    // The margin amount is split like a transfer amount, which pushes the direction to word 9.
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.USDCAmount = 1; }, {7}, "USDCAmount low");
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.USDCAmount = std::int64_t{1} << 32; }, {8}, "USDCAmount high");
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.Direction = 1; }, {9}, "Direction");
  }
  {
    using T = L2CreateStakingPoolTxInfo;
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.InitialTotalShares = 1; }, {6}, "InitialTotalShares");
    ExpectFieldAt<T>(Base<T>(), [](T& t) { t.MinOperatorShareRate = 1; }, {7}, "MinOperatorShareRate");
    using S = L2StakeAssetsTxInfo;
    // Staking and unstaking also share one layout; their kind codes, 35 and 36, are checked in the
    // next test.
    ExpectFieldAt<S>(Base<S>(), [](S& t) { t.StakingPoolIndex = 1; }, {6}, "StakingPoolIndex");
    ExpectFieldAt<S>(Base<S>(), [](S& t) { t.ShareAmount = 1; }, {7}, "ShareAmount");
    using U = L2UnstakeAssetsTxInfo;
    ExpectFieldAt<U>(Base<U>(), [](U& t) { t.StakingPoolIndex = 1; }, {6}, "StakingPoolIndex");
    ExpectFieldAt<U>(Base<U>(), [](U& t) { t.ShareAmount = 1; }, {7}, "ShareAmount");
    using C = L2UpdateAccountConfigTxInfo;
    ExpectFieldAt<C>(Base<C>(), [](C& t) { t.AccountTradingMode = 1; }, {6}, "AccountTradingMode");
  }
}

TEST(TxHash, WordCountsAndKindCodes) {
  auto pub = Base<L2ChangePubKeyTxInfo>();
  pub.PubKey = Bytes(40);
  // Each row pairs a word list with its expected length and kind code. The length is the six
  // prefix words plus the kind's own: a transfer has four single fields and two split amounts, so
  // 6 + 4 + 4 = 14, and a key change has 6 + 5 = 11.
  const std::vector<std::pair<Words, std::pair<std::size_t, std::uint64_t>>> cases = {
      {HashWords(pub, kChain).value(), {11, 8}},
      {HashWords(Base<L2CreatePublicPoolTxInfo>(), kChain), {9, 10}},
      {HashWords(Base<L2UpdatePublicPoolTxInfo>(), kChain), {10, 11}},
      {HashWords(Base<L2TransferTxInfo>(), kChain), {14, 12}},
      {HashWords(Base<L2WithdrawTxInfo>(), kChain), {10, 13}},
      {HashWords(Base<L2CreateOrderTxInfo>(), kChain), {16, 14}},
      {HashWords(Base<L2CancelOrderTxInfo>(), kChain), {8, 15}},
      {HashWords(Base<L2CancelAllOrdersTxInfo>(), kChain), {8, 16}},
      {HashWords(Base<L2ModifyOrderTxInfo>(), kChain), {11, 17}},
      {HashWords(Base<L2UpdateLeverageTxInfo>(), kChain), {9, 20}},
      {HashWords(Base<L2UpdateMarginTxInfo>(), kChain), {10, 29}},
      {HashWords(Base<L2CreateStakingPoolTxInfo>(), kChain), {8, 33}},
      {HashWords(Base<L2StakeAssetsTxInfo>(), kChain), {8, 35}},
      {HashWords(Base<L2UnstakeAssetsTxInfo>(), kChain), {8, 36}},
      {HashWords(Base<L2UpdateAccountConfigTxInfo>(), kChain), {7, 41}},
  };
  for (const auto& [words, expected] : cases) {
    EXPECT_EQ(words.size(), expected.first) << "kind " << expected.second;
    EXPECT_EQ(words[1], expected.second);
  }
  // One byte short of five limbs: the word list must come back as an error rather than a shorter
  // or padded list.
  pub.PubKey = Bytes(39);
  EXPECT_EQ(HashWords(pub, kChain).error().message, "PubKey is invalid");
}

TEST(TxHash, SignedFieldsAndSplitAmounts) {
  auto sub = Base<L2CreateSubAccountTxInfo>();
  sub.AccountIndex = -1;
  // A negative index is taken as its 64-bit two's complement pattern, so -1 becomes all ones and
  // is not reduced modulo p at this stage.
  EXPECT_EQ(HashWords(sub, kChain)[4], ~std::uint64_t{0});

  auto transfer = Base<L2TransferTxInfo>();
  // 2^32 + 5 has 5 in its low half and 1 in its high half, so the two words cannot be confused.
  transfer.Amount = (std::int64_t{1} << 32) + 5;
  auto words = HashWords(transfer, kChain);
  EXPECT_EQ(words[10], 5u);
  EXPECT_EQ(words[11], 1u);
  auto other = transfer;
  other.Memo[0] = 1;
  EXPECT_EQ(H(transfer), H(other)) << "the memo is not hashed";

  auto margin = Base<L2UpdateMarginTxInfo>();
  // For -5 the low word is the bottom 32 bits, 0xFFFFFFFB. The high word is -5 shifted right by
  // 32, which is -1, and it is widened to all 64 bits.
  margin.USDCAmount = -5;
  words = HashWords(margin, kChain);
  EXPECT_EQ(words[7], 0xFFFFFFFBu);
  EXPECT_EQ(words[8], ~std::uint64_t{0}) << "arithmetic shift";

  auto withdraw = Base<L2WithdrawTxInfo>();
  // The same bit pattern in an unsigned field shifts in zeros, so the high word stops at 32 ones.
  // Mixing up the two shifts would change the hash of large or negative amounts.
  withdraw.Amount = ~std::uint64_t{0};
  words = HashWords(withdraw, kChain);
  EXPECT_EQ(words[9], 0xFFFFFFFFu) << "logical shift";
}

TEST(TxHash, AssetConfigHashesCanonicalElementsOnThePlainSet) {
  auto tx = Base<L2UpdateAccountAssetConfigTxInfo>();
  tx.AccountIndex = -1;
  tx.AssetIndex = -1;
  tx.AssetMarginMode = 1;
  // This kind lists field elements rather than raw words. The account index -1 becomes p-1, while
  // the asset index -1 is kept as a 32-bit pattern, 0xFFFFFFFF.
  EXPECT_EQ(HashElements(tx, kChain), (Words{304, 42, 7, static_cast<std::uint64_t>(kE), kP - 1, 3, 0xFFFFFFFFu, 1}));
  // Rebuilds the hash with the other Poseidon2 namespace, not the plonky2 one that the remaining
  // kinds use, so routing this kind through the common path would fail here.
  std::vector<crypto::goldilocks::GoldilocksElement> elements;
  for (auto v : HashElements(tx, kChain)) elements.push_back(crypto::goldilocks::GoldilocksElement::FromCanonical(v));
  EXPECT_EQ(H(tx), crypto::gfp5::ToLittleEndianBytes(crypto::poseidon2_goldilocks::HashToQuinticExtension(elements)));
  // A non-zero attribute would change the hash of other kinds; here the result must still equal
  // the hash of the elements alone.
  tx.Attributes.entries = {{1, 5}};
  EXPECT_EQ(H(tx), crypto::gfp5::ToLittleEndianBytes(crypto::poseidon2_goldilocks::HashToQuinticExtension(elements)))
      << "kind 42 has no aggregation";
  auto changed = tx;
  changed.AssetMarginMode = 0;
  EXPECT_NE(H(tx), H(changed));
}

TEST(TxHash, GroupedOrdersFoldTheOrderHashes) {
  auto tx = Base<L2CreateGroupedOrdersTxInfo>();
  tx.GroupingType = 3;
  // The three orders differ in client index and type, among other fields, so their hashes differ
  // and a wrong fold order is visible.
  OrderInfo o1{1, 1, 100, 5, 0, 0, 1, 0, 0, 9}, o2{1, 2, 0, 5, 1, 2, 0, 1, 4, 9}, o3{1, 3, 0, 5, 1, 4, 0, 1, 6, 9};
  // Lists one order's ten words independently of the code under test, in the same sequence as
  // words 6 to 15 of a single order.
  auto words = [](const OrderInfo& o) {
    return Words{static_cast<std::uint64_t>(o.MarketIndex),
                 static_cast<std::uint64_t>(o.ClientOrderIndex),
                 static_cast<std::uint64_t>(o.BaseAmount),
                 o.Price,
                 o.IsAsk,
                 o.Type,
                 o.TimeInForce,
                 o.ReduceOnly,
                 o.TriggerPrice,
                 static_cast<std::uint64_t>(o.OrderExpiry)};
  };
  // Skips the six prefix words and the grouping type, leaving the four words of the folded hash.
  auto tail = [](const Words& w) { return Words(w.begin() + 7, w.end()); };

  // With a single order nothing is combined: its own hash is used as it stands.
  tx.Orders = {o1};
  const auto h1 = plonky2::HashNoPad(words(o1));
  EXPECT_EQ(tail(HashWords(tx, kChain)), Words(h1.begin(), h1.end()));
  EXPECT_EQ(HashWords(tx, kChain)[6], 3u);

  tx.Orders = {o1, o2, o3};
  // The fold runs from the left: the first two hashes are combined, then that result with the
  // third. Grouping from the right would give other words.
  const auto fold =
      plonky2::HashTwoToOne(plonky2::HashTwoToOne(h1, plonky2::HashNoPad(words(o2))), plonky2::HashNoPad(words(o3)));
  // The length is 6 + 1 + 4 = 11 however many orders there are, because only the fold enters the
  // list.
  EXPECT_EQ(HashWords(tx, kChain).size(), 11u);
  EXPECT_EQ(tail(HashWords(tx, kChain)), Words(fold.begin(), fold.end()));

  auto swapped = tx;
  std::swap(swapped.Orders[1], swapped.Orders[2]);
  EXPECT_NE(H(tx), H(swapped)) << "order of the orders matters";
}

TEST(TxHash, AttributesAggregateOnlyWhenANonZeroValueIsPresent) {
  auto tx = Base<L2CreateSubAccountTxInfo>();
  const auto plain = H(tx);
  // An attribute whose value is zero counts as absent, so the hash must equal the plain one.
  tx.Attributes.entries = {{3, 0}};
  EXPECT_EQ(H(tx), plain);

  L2TxAttributes attrs;
  // Entered in reverse so that sorting is visible: the expected words put type 1 first, each type
  // followed by its value, and zeros fill the list up to eight words.
  attrs.entries = {{2, 10}, {1, 42}};
  const Words expected = {1, 42, 2, 10, 0, 0, 0, 0};
  const auto a = HashAttributes(attrs);
  EXPECT_EQ(crypto::gfp5::ToLittleEndianBytes(a),
            crypto::gfp5::ToLittleEndianBytes(plonky2::HashToQuinticExtension(expected)));

  tx.Attributes = attrs;
  const auto h = plonky2::HashToQuinticExtension(HashWords(tx, kChain));
  // With attributes present there is a second hash over ten words, the five limbs of the
  // transaction hash followed by the five of the attribute hash. Reversing the two halves would
  // give a different result.
  Words both(h.limbs.begin(), h.limbs.end());
  both.insert(both.end(), a.limbs.begin(), a.limbs.end());
  EXPECT_EQ(H(tx), crypto::gfp5::ToLittleEndianBytes(plonky2::HashToQuinticExtension(both)));
}

}  // namespace
}  // namespace quorlin::tx
