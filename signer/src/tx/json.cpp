/*
 * Turns each transaction record into one JSON object whose member order is fixed by the order of
 * the calls. Every ToJson overload opens a writer with the account and API key members, appends
 * the fields of its own kind, then closes with expiry, nonce, signature and, for all kinds but
 * one, the attributes. The writer appends to a single string and is used up once that string is
 * handed out. Values are written as they stand: no range is checked here.
 */
#include "quorlin/signer/tx/json.hpp"

#include <string_view>
#include <type_traits>

#include "quorlin/signer/tx/encoding.hpp"

namespace quorlin::tx {
namespace {

// Builds one JSON object from left to right. The calls return the writer itself so they can be
// chained, and the order of the chain is the order in the text. Nothing detects a name written
// twice. Done must come last and only once.
class ObjectWriter {
 public:
  // Room for a whole record (an order is about 330 bytes), so the text is not regrown.
  ObjectWriter() {
    // The reserve is made before the brace, so a record of up to 512 bytes needs a single
    // allocation.
    out_.reserve(kRecordBytes);
    out_ += '{';
  }

  // Widening by signedness lets one template serve every integer field. A std::uint8_t of 1 is
  // printed as the number 1 and not as a character, and an unsigned value above the signed range
  // keeps its value.
  template <class V>
  ObjectWriter& Int(std::string_view name, V value) {
    Key(name);
    if constexpr (std::is_signed_v<V>)
      AppendDecimal(out_, static_cast<std::int64_t>(value));
    else
      AppendDecimal(out_, static_cast<std::uint64_t>(value));
    return *this;
  }
  // Base64 needs no escaping.
  ObjectWriter& Bytes(std::string_view name, const std::optional<tx::Bytes>& value) {
    Key(name);
    // An absent value becomes a bare null, while a present but empty one still gets its quotes, so
    // the two stay distinct.
    if (!value) {
      out_ += "null";
      return *this;
    }
    out_ += '"';
    AppendBase64(out_, *value);
    out_ += '"';
    return *this;
  }
  // Unlike Bytes, this adds no quotes of its own; quoting and escaping are left to
  // AppendJsonString.
  ObjectWriter& Text(std::string_view name, std::string_view value) {
    Key(name);
    AppendJsonString(out_, value);
    return *this;
  }
  // Inserts text that is already JSON, without escaping or checking it. Used for null, nested
  // objects and arrays.
  ObjectWriter& Raw(std::string_view name, std::string_view json) {
    Key(name);
    out_ += json;
    return *this;
  }
  // Writes the order members without braces, so they can sit directly in a record or inside an
  // object of their own.
  ObjectWriter& Order(const OrderInfo& o) {
    return Int("MarketIndex", o.MarketIndex)
        .Int("ClientOrderIndex", o.ClientOrderIndex)
        .Int("BaseAmount", o.BaseAmount)
        .Int("Price", o.Price)
        .Int("IsAsk", o.IsAsk)
        .Int("Type", o.Type)
        .Int("TimeInForce", o.TimeInForce)
        .Int("ReduceOnly", o.ReduceOnly)
        .Int("TriggerPrice", o.TriggerPrice)
        .Int("OrderExpiry", o.OrderExpiry);
  }
  // ExpiredAt, Nonce and Sig close every record.
  ObjectWriter& Tail(const TxHeader& h) {
    return Int("ExpiredAt", h.ExpiredAt).Int("Nonce", h.Nonce).Bytes("Sig", h.Sig);
  }
  ObjectWriter& Attributes(const L2TxAttributes& a) {
    if (a.entries.empty()) return Raw("L2TxAttributes", "null");
    // Member names are the decimal types in text order ("10" before "2").
    std::map<std::string, std::int64_t> byName;
    for (const auto& [type, value] : a.entries) byName[std::to_string(type)] = value;
    // A second writer keeps its own comma state. Entries {1: 7, 4: 1} give
    // "L2TxAttributes":{"1":7,"4":1}.
    ObjectWriter inner;
    for (const auto& [name, value] : byName) inner.Int(name, value);
    return Raw("L2TxAttributes", inner.Done());
  }
  ObjectWriter& Head(std::string_view accountName, const TxHeader& h) {
    return Int(accountName, h.AccountIndex).Int("ApiKeyIndex", h.ApiKeyIndex);
  }
  std::string Done() {
    out_ += '}';
    // A member is not moved implicitly on return, so std::move avoids copying the text. The writer
    // must not be used afterwards.
    return std::move(out_);
  }

 private:
  void Key(std::string_view name) {
    // A size of 1 means that only the opening brace is there, so the first member gets no comma.
    // The name is copied unescaped and must need no escaping.
    if (out_.size() > 1) out_ += ',';
    out_ += '"';
    out_ += name;
    out_ += "\":";
  }
  static constexpr std::size_t kRecordBytes = 512;
  std::string out_;
};

// The header's AccountIndex is written under the given name; transfer and withdraw pass
// "FromAccountIndex".
ObjectWriter Start(const TxHeader& h, std::string_view accountName = "AccountIndex") {
  ObjectWriter w;
  w.Head(accountName, h);
  return w;
}

// Empties the writer, so this has to be the last use of it.
std::string Finish(ObjectWriter& w, const TxHeader& h) { return w.Tail(h).Attributes(h.Attributes).Done(); }

}  // namespace

// Kind 8 keeps L1Sig among its kind fields, before ExpiredAt.
std::string ToJson(const L2ChangePubKeyTxInfo& tx) {
  auto w = Start(tx);
  w.Bytes("PubKey", tx.PubKey).Text("L1Sig", tx.L1Sig);
  return Finish(w, tx);
}
std::string ToJson(const L2CreateSubAccountTxInfo& tx) {
  auto w = Start(tx);
  return Finish(w, tx);
}
std::string ToJson(const L2CreatePublicPoolTxInfo& tx) {
  auto w = Start(tx);
  w.Int("OperatorFee", tx.OperatorFee)
      .Int("InitialTotalShares", tx.InitialTotalShares)
      .Int("MinOperatorShareRate", tx.MinOperatorShareRate);
  return Finish(w, tx);
}
std::string ToJson(const L2UpdatePublicPoolTxInfo& tx) {
  auto w = Start(tx);
  w.Int("PublicPoolIndex", tx.PublicPoolIndex)
      .Int("Status", tx.Status)
      .Int("OperatorFee", tx.OperatorFee)
      .Int("MinOperatorShareRate", tx.MinOperatorShareRate);
  return Finish(w, tx);
}
// Kind 12 writes its wallet signature after Sig.
std::string ToJson(const L2TransferTxInfo& tx) {
  auto w = Start(tx, "FromAccountIndex");
  std::string memo = "[";
  // The memo is an array of numbers, not a string: bytes 0 and 255 give [0,255].
  for (std::size_t i = 0; i < tx.Memo.size(); ++i) {
    if (i) memo += ',';
    AppendDecimal(memo, std::uint64_t{tx.Memo[i]});
  }
  memo += ']';
  w.Int("ToAccountIndex", tx.ToAccountIndex)
      .Int("AssetIndex", tx.AssetIndex)
      .Int("FromRouteType", tx.FromRouteType)
      .Int("ToRouteType", tx.ToRouteType)
      .Int("Amount", tx.Amount)
      .Int("USDCFee", tx.USDCFee)
      .Raw("Memo", memo)
      .Tail(tx)
      .Text("L1Sig", tx.L1Sig);
  // Finish would put the attributes straight after Sig, so the closing steps are called one by one
  // to fit L1Sig between them.
  return w.Attributes(tx.Attributes).Done();
}
std::string ToJson(const L2WithdrawTxInfo& tx) {
  auto w = Start(tx, "FromAccountIndex");
  w.Int("AssetIndex", tx.AssetIndex).Int("RouteType", tx.RouteType).Int("Amount", tx.Amount);
  return Finish(w, tx);
}
std::string ToJson(const L2CreateOrderTxInfo& tx) {
  auto w = Start(tx);
  // A single order's members lie flat in the record, without an object around them.
  w.Order(tx.Order);
  return Finish(w, tx);
}
std::string ToJson(const L2CancelOrderTxInfo& tx) {
  auto w = Start(tx);
  w.Int("MarketIndex", tx.MarketIndex).Int("Index", tx.Index);
  return Finish(w, tx);
}
std::string ToJson(const L2CancelAllOrdersTxInfo& tx) {
  auto w = Start(tx);
  w.Int("TimeInForce", tx.TimeInForce).Int("Time", tx.Time);
  return Finish(w, tx);
}
std::string ToJson(const L2ModifyOrderTxInfo& tx) {
  auto w = Start(tx);
  w.Int("MarketIndex", tx.MarketIndex)
      .Int("Index", tx.Index)
      .Int("BaseAmount", tx.BaseAmount)
      .Int("Price", tx.Price)
      .Int("TriggerPrice", tx.TriggerPrice);
  return Finish(w, tx);
}
std::string ToJson(const L2MintSharesTxInfo& tx) {
  auto w = Start(tx);
  w.Int("PublicPoolIndex", tx.PublicPoolIndex).Int("ShareAmount", tx.ShareAmount);
  return Finish(w, tx);
}
std::string ToJson(const L2BurnSharesTxInfo& tx) {
  auto w = Start(tx);
  w.Int("PublicPoolIndex", tx.PublicPoolIndex).Int("ShareAmount", tx.ShareAmount);
  return Finish(w, tx);
}
std::string ToJson(const L2UpdateLeverageTxInfo& tx) {
  auto w = Start(tx);
  w.Int("MarketIndex", tx.MarketIndex)
      .Int("InitialMarginFraction", tx.InitialMarginFraction)
      .Int("MarginMode", tx.MarginMode);
  return Finish(w, tx);
}
std::string ToJson(const L2CreateGroupedOrdersTxInfo& tx) {
  auto w = Start(tx);
  std::string orders = "[";
  for (std::size_t i = 0; i < tx.Orders.size(); ++i) {
    if (i) orders += ',';
    // Each grouped order gets its own writer and so its own braces. An empty list yields [].
    ObjectWriter o;
    o.Order(tx.Orders[i]);
    orders += o.Done();
  }
  orders += ']';
  w.Int("GroupingType", tx.GroupingType).Raw("Orders", orders);
  return Finish(w, tx);
}
std::string ToJson(const L2UpdateMarginTxInfo& tx) {
  auto w = Start(tx);
  w.Int("MarketIndex", tx.MarketIndex).Int("USDCAmount", tx.USDCAmount).Int("Direction", tx.Direction);
  return Finish(w, tx);
}
std::string ToJson(const L2CreateStakingPoolTxInfo& tx) {
  auto w = Start(tx);
  w.Int("InitialTotalShares", tx.InitialTotalShares).Int("MinOperatorShareRate", tx.MinOperatorShareRate);
  return Finish(w, tx);
}
std::string ToJson(const L2StakeAssetsTxInfo& tx) {
  auto w = Start(tx);
  w.Int("StakingPoolIndex", tx.StakingPoolIndex).Int("ShareAmount", tx.ShareAmount);
  return Finish(w, tx);
}
std::string ToJson(const L2UnstakeAssetsTxInfo& tx) {
  auto w = Start(tx);
  w.Int("StakingPoolIndex", tx.StakingPoolIndex).Int("ShareAmount", tx.ShareAmount);
  return Finish(w, tx);
}
std::string ToJson(const L2UpdateAccountConfigTxInfo& tx) {
  auto w = Start(tx);
  w.Int("AccountTradingMode", tx.AccountTradingMode);
  return Finish(w, tx);
}
// Kind 42 has no attributes member: it ends with Sig.
std::string ToJson(const L2UpdateAccountAssetConfigTxInfo& tx) {
  auto w = Start(tx);
  // Tail is called directly because Finish would add the attributes member.
  w.Int("AssetIndex", tx.AssetIndex).Int("AssetMarginMode", tx.AssetMarginMode).Tail(tx);
  return w.Done();
}

}  // namespace quorlin::tx
