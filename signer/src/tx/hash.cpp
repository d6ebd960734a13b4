/*
 * Computes the hash that is signed for each kind of transaction record. HashWords lists a record's
 * fields as 64-bit words behind the shared Prefix, HashOf digests that list to one field element,
 * and AggregateTxHash mixes in the attributes when a non-zero one is present; Hash ties these
 * steps together. The account asset configuration record takes its own path through HashElements
 * and the other Poseidon2 variant. The words carry no names, so their order and their integer
 * conversions are part of the result: a change to either gives a different hash, and signatures
 * over the old one stop matching.
 */
#include "quorlin/signer/tx/hash.hpp"

#include <algorithm>

#include "quorlin/signer/poseidon2.hpp"
#include "quorlin/signer/poseidon2_plonky2.hpp"

namespace quorlin::tx {
namespace {

namespace plonky2 = crypto::poseidon2_goldilocks_plonky2;
namespace plain = crypto::poseidon2_goldilocks;
namespace gfp5 = crypto::gfp5;
using Words = std::vector<std::uint64_t>;

// Signed fields enter as their sign-extended two's-complement pattern.
constexpr std::uint64_t S(std::int64_t v) { return static_cast<std::uint64_t>(v); }

Words Prefix(const TxHeader& h, TxType type, std::uint32_t chainId) {
  // Nonce before ExpiredAt, although the record stores them the other way round.
  return {chainId, static_cast<std::uint64_t>(type), S(h.Nonce), S(h.ExpiredAt), S(h.AccountIndex), h.ApiKeyIndex};
}

// Puts rest behind the prefix. The braces at the call sites refuse narrowing, so a signed field
// passed without S does not compile.
template <class Tx>
Words With(const Tx& tx, std::uint32_t chainId, std::initializer_list<std::uint64_t> rest) {
  Words w = Prefix(tx, Tx::kType, chainId);
  w.insert(w.end(), rest);
  return w;
}

// The two words of a split amount: low 32 bits, then the rest shifted down.
constexpr std::uint64_t Low(std::uint64_t v) { return v & 0xFFFFFFFFu; }
constexpr std::uint64_t HighLogical(std::uint64_t v) { return v >> 32; }
// Keeps the sign, unlike HighLogical: for -1 this gives 64 one bits, where HighLogical of the same
// pattern gives 0xFFFFFFFF. The two agree from zero up (2^32 + 5 gives 1 in both, with 5 as the
// low word), so a mix-up shows only with negative amounts.
constexpr std::uint64_t HighArithmetic(std::int64_t v) { return S(v >> 32); }

// Used both for a single order's own words and for each member of a group, so a change here alters
// both hashes.
std::array<std::uint64_t, 10> OrderWords(const OrderInfo& o) {
  return {S(o.MarketIndex), S(o.ClientOrderIndex), S(o.BaseAmount), o.Price,        o.IsAsk,
          o.Type,           o.TimeInForce,         o.ReduceOnly,    o.TriggerPrice, S(o.OrderExpiry)};
}

HashBytes ToBytes(const gfp5::Element& e) { return gfp5::ToLittleEndianBytes(e); }

}  // namespace

Result<Words> HashWords(const L2ChangePubKeyTxInfo& tx, std::uint32_t chainId) {
  // Has to come before the loop, which dereferences PubKey and reads its bytes 0 to 39.
  if (!tx.PubKey || tx.PubKey->size() != kPubKeySize) return crypto::Error{"PubKey is invalid"};
  Words w = Prefix(tx, tx.kType, chainId);
  for (std::size_t limb = 0; limb < 5; ++limb) {
    std::uint64_t v = 0;
    // Byte 0 is the lowest of its word: the bytes 02 01 followed by six zeros give 0x0102 = 258.
    for (int b = 7; b >= 0; --b) v = (v << 8) | (*tx.PubKey)[limb * 8 + b];
    w.push_back(v);
  }
  return w;
}
Words HashWords(const L2CreateSubAccountTxInfo& tx, std::uint32_t chainId) { return With(tx, chainId, {}); }
Words HashWords(const L2CreatePublicPoolTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.OperatorFee), S(tx.InitialTotalShares), tx.MinOperatorShareRate});
}
Words HashWords(const L2UpdatePublicPoolTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.PublicPoolIndex), tx.Status, S(tx.OperatorFee), tx.MinOperatorShareRate});
}
// The memo is not part of the hash.
Words HashWords(const L2TransferTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId,
              {S(tx.ToAccountIndex), S(tx.AssetIndex), tx.FromRouteType, tx.ToRouteType, Low(S(tx.Amount)),
               HighLogical(S(tx.Amount)), Low(S(tx.USDCFee)), HighLogical(S(tx.USDCFee))});
}
Words HashWords(const L2WithdrawTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.AssetIndex), tx.RouteType, Low(tx.Amount), HighLogical(tx.Amount)});
}
Words HashWords(const L2CreateOrderTxInfo& tx, std::uint32_t chainId) {
  Words w = Prefix(tx, tx.kType, chainId);
  const auto order = OrderWords(tx.Order);
  w.insert(w.end(), order.begin(), order.end());
  return w;
}
Words HashWords(const L2CancelOrderTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.MarketIndex), S(tx.Index)});
}
Words HashWords(const L2CancelAllOrdersTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {tx.TimeInForce, S(tx.Time)});
}
Words HashWords(const L2ModifyOrderTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.MarketIndex), S(tx.Index), S(tx.BaseAmount), tx.Price, tx.TriggerPrice});
}
Words HashWords(const L2MintSharesTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.PublicPoolIndex), S(tx.ShareAmount)});
}
Words HashWords(const L2BurnSharesTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.PublicPoolIndex), S(tx.ShareAmount)});
}
Words HashWords(const L2UpdateLeverageTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.MarketIndex), tx.InitialMarginFraction, tx.MarginMode});
}
Words HashWords(const L2CreateGroupedOrdersTxInfo& tx, std::uint32_t chainId) {
  Words w = With(tx, chainId, {tx.GroupingType});
  if (tx.Orders.empty()) return w;  // refused by validation before any hash
  std::vector<plonky2::HashOut> orders;
  orders.reserve(tx.Orders.size());
  // Each order is hashed on its own and the digests are folded into one, so the list gains a
  // single HashOut however many orders there are.
  for (const OrderInfo& o : tx.Orders) orders.push_back(plonky2::HashNoPad(OrderWords(o)));
  const plonky2::HashOut acc = plonky2::HashNToOne(orders);
  w.insert(w.end(), acc.begin(), acc.end());
  return w;
}
Words HashWords(const L2UpdateMarginTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.MarketIndex), Low(S(tx.USDCAmount)), HighArithmetic(tx.USDCAmount), tx.Direction});
}
Words HashWords(const L2CreateStakingPoolTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.InitialTotalShares), tx.MinOperatorShareRate});
}
Words HashWords(const L2StakeAssetsTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.StakingPoolIndex), S(tx.ShareAmount)});
}
Words HashWords(const L2UnstakeAssetsTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {S(tx.StakingPoolIndex), S(tx.ShareAmount)});
}
Words HashWords(const L2UpdateAccountConfigTxInfo& tx, std::uint32_t chainId) {
  return With(tx, chainId, {tx.AccountTradingMode});
}

// The first six entries follow the order of Prefix, with the literal 42 in second place. Each
// value is mapped into the field here, so a nonce of -1 enters as p - 1 and not as 2^64 - 1.
Words HashElements(const L2UpdateAccountAssetConfigTxInfo& tx, std::uint32_t chainId) {
  using crypto::goldilocks::FromInt64;
  using crypto::goldilocks::FromUint64;
  // Signed values become p - |v| here, not their bit pattern; the asset index is
  // widened to 32 bits and read unsigned.
  const std::uint32_t asset = static_cast<std::uint32_t>(static_cast<std::int32_t>(tx.AssetIndex));
  return {FromUint64(chainId).Uint64(),        FromUint64(42).Uint64(),
          FromInt64(tx.Nonce).Uint64(),        FromInt64(tx.ExpiredAt).Uint64(),
          FromInt64(tx.AccountIndex).Uint64(), FromUint64(tx.ApiKeyIndex).Uint64(),
          FromUint64(asset).Uint64(),          FromUint64(tx.AssetMarginMode).Uint64()};
}

// Packs the first four non-zero attributes as type and value pairs, in the order of entries, and
// pads with zeros to eight words: (1, 0), (2, 7) gives 2, 7, 0, 0, 0, 0, 0, 0.
gfp5::Element HashAttributes(const L2TxAttributes& attributes) {
  Words w;
  for (const auto& [type, value] : attributes.entries) {
    if (value == 0 || w.size() == 8) continue;
    w.push_back(type);
    w.push_back(S(value));
  }
  w.resize(8, 0);
  return plonky2::HashToQuinticExtension(w);
}

Result<HashBytes> AggregateTxHash(const L2TxAttributes& attributes, const gfp5::Element& h) {
  const bool any = std::any_of(attributes.entries.begin(), attributes.entries.end(),
                               [](const auto& entry) { return entry.second != 0; });
  // Without a non-zero attribute the record's own digest is the result, so a list of zero values
  // hashes the same as an empty one. Otherwise the outer hash runs over ten words, five from h and
  // then five from a.
  if (!any) return ToBytes(h);
  const gfp5::Element a = HashAttributes(attributes);
  Words w;
  for (auto limb : h.limbs) w.push_back(limb);
  for (auto limb : a.limbs) w.push_back(limb);
  return ToBytes(plonky2::HashToQuinticExtension(w));
}

namespace {
Result<HashBytes> HashOf(const TxHeader& h, const Result<Words>& words) {
  // Among the records hashed here, only the public key one can arrive with an error; it is handed
  // on before anything is hashed.
  if (!words) return words.error();
  return AggregateTxHash(h.Attributes, plonky2::HashToQuinticExtension(words.value()));
}
}  // namespace

template <class Tx>
Result<HashBytes> Hash(const Tx& tx, std::uint32_t chainId) {
  // HashWords gives plain Words for these records; wrapping them in a Result lets HashOf serve
  // them and the public key record alike.
  return HashOf(tx, Result<Words>(HashWords(tx, chainId)));
}

template <>
Result<HashBytes> Hash(const L2ChangePubKeyTxInfo& tx, std::uint32_t chainId) {
  return HashOf(tx, HashWords(tx, chainId));
}

// The digest is turned into bytes directly, without AggregateTxHash, so tx.Attributes does not
// enter this hash.
template <>
Result<HashBytes> Hash(const L2UpdateAccountAssetConfigTxInfo& tx, std::uint32_t chainId) {
  std::vector<crypto::goldilocks::GoldilocksElement> elements;
  for (std::uint64_t v : HashElements(tx, chainId))
    elements.push_back(crypto::goldilocks::GoldilocksElement::FromCanonical(v));
  return ToBytes(plain::HashToQuinticExtension(elements));
}

// The template body is defined here and not in a header, so a new record type needs a HashWords
// overload and a line in this list, or its callers fail to link. The two specialised records are
// defined above and need no line.
template Result<HashBytes> Hash(const L2CreateSubAccountTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2CreatePublicPoolTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2UpdatePublicPoolTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2TransferTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2WithdrawTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2CreateOrderTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2CancelOrderTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2CancelAllOrdersTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2ModifyOrderTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2MintSharesTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2BurnSharesTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2UpdateLeverageTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2CreateGroupedOrdersTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2UpdateMarginTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2CreateStakingPoolTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2StakeAssetsTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2UnstakeAssetsTxInfo&, std::uint32_t);
template Result<HashBytes> Hash(const L2UpdateAccountConfigTxInfo&, std::uint32_t);

}  // namespace quorlin::tx
