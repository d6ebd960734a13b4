/*
 * Turns a transaction's type number and its JSON text into the matching typed struct, or into a
 * failure with a message. decodeTx first checks the type number, then parses the text while
 * watching for repeated member names, and then lets read() pick the struct and fill it through a
 * Reader. Any Bad thrown on the way ends the decoding, and its text becomes the result's message.
 * Checks here concern shape, presence and width: the signature must be there with the right
 * length, but it is not verified against a key, and market or account numbers are not looked up.
 */
#include "tx/tx_decode.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

namespace qdx {
namespace tx = quorlin::tx;
using nlohmann::json;

namespace {

// A refusal caused by the input. It has its own type so that decodeTx can turn it into a message
// while programming errors such as the logic_error in read() pass through.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads members by name; any missing member or out-of-width value is a Bad.
class Reader {
 public:
  // Keeps a reference, not a copy, so the JSON object must outlive the Reader.
  explicit Reader(const json& object) : o_(object) {}

  // The target type T sets the accepted range, so a value is refused before it could be cut down:
  // 256 for a uint8_t is an error, not 0. A number written with a fraction, such as 1.0, is stored
  // as a float and refused too.
  template <class T>
  T integer(const char* name) const {
    const json& v = member(name);
    if (!v.is_number_integer()) throw Bad(std::string(name) + " is not an integer");
    if constexpr (std::is_signed_v<T>) {
      // The parser stores non-negative numbers as unsigned. One above the int64 maximum would turn
      // negative in the get below (2^63 becomes the int64 minimum) and pass the range test for a
      // 64-bit T, so it is caught first.
      if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        throw Bad(std::string(name) + " is out of range");
      const int64_t x = v.get<int64_t>();
      if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
        throw Bad(std::string(name) + " is out of range");
      return T(x);
    } else {
      // The parser stores a negative number as signed, so this test is what refuses -1.
      if (!v.is_number_unsigned()) throw Bad(std::string(name) + " is out of range");
      const uint64_t x = v.get<uint64_t>();
      if (x > std::numeric_limits<T>::max()) throw Bad(std::string(name) + " is out of range");
      return T(x);
    }
  }

  // A JSON null gives nullopt while a missing member is a Bad, so the caller decides whether null
  // is acceptable. The size is that of the decoded bytes: 80 bytes arrive as 108 characters.
  std::optional<tx::Bytes> bytes(const char* name, size_t size) const {
    const json& v = member(name);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) throw Bad(std::string(name) + " is not base64 text");
    auto raw = decodeBase64(v.get_ref<const std::string&>());
    if (!raw || raw->size() != size)
      throw Bad(std::string(name) + " is not " + std::to_string(size) + " bytes of base64");
    return tx::Bytes(raw->begin(), raw->end());
  }

  std::string text(const char* name) const {
    const json& v = member(name);
    if (!v.is_string()) throw Bad(std::string(name) + " is not text");
    return v.get<std::string>();
  }

  const json& member(const char* name) const {
    auto it = o_.find(name);
    if (it == o_.end()) throw Bad(std::string("missing ") + name);
    return *it;
  }

  bool has(const char* name) const { return o_.contains(name); }

 private:
  const json& o_;
};

// Fills the part shared by the transaction structs. `account` is the JSON name of the sender's
// index, since transfers and withdrawals call it FromAccountIndex. With `attributes` false,
// L2TxAttributes is not looked at even when present.
void readHeader(const Reader& r, tx::TxHeader& h, const char* account, bool attributes = true) {
  h.AccountIndex = r.integer<int64_t>(account);
  h.ApiKeyIndex = r.integer<uint8_t>("ApiKeyIndex");
  h.ExpiredAt = r.integer<int64_t>("ExpiredAt");
  h.Nonce = r.integer<int64_t>("Nonce");
  h.Sig = r.bytes("Sig", 80);
  if (!h.Sig) throw Bad("the transaction is not signed");
  // Attributes are optional: an absent member and a null both leave the entries as they were.
  if (!attributes || !r.has("L2TxAttributes")) return;
  const json& a = r.member("L2TxAttributes");
  if (a.is_null()) return;
  if (!a.is_object()) throw Bad("L2TxAttributes is not an object");
  for (const auto& [key, value] : a.items()) {
    int type = 0;
    try {
      size_t used = 0;
      type = std::stoi(key, &used);
      // stoi stops at the first non-digit, so "12abc" would read as 12 without the length test.
      // The range test keeps the cast to uint8_t below from wrapping. The empty Bad is caught just
      // below, where it gets the same message as stoi's own exceptions.
      if (used != key.size() || type < 0 || type > 255) throw Bad("");
    } catch (...) {
      throw Bad("L2TxAttributes has a bad type: " + key);
    }
    if (!value.is_number_integer()) throw Bad("L2TxAttributes values are integers");
    h.Attributes.entries[uint8_t(type)] = value.get<int64_t>();
  }
}

// Shared by the single order (14) and each element of a grouped order (28). Whether the values
// make sense together is not judged here.
tx::OrderInfo readOrder(const Reader& r) {
  tx::OrderInfo o;
  o.MarketIndex = r.integer<int16_t>("MarketIndex");
  o.ClientOrderIndex = r.integer<int64_t>("ClientOrderIndex");
  o.BaseAmount = r.integer<int64_t>("BaseAmount");
  o.Price = r.integer<uint32_t>("Price");
  o.IsAsk = r.integer<uint8_t>("IsAsk");
  o.Type = r.integer<uint8_t>("Type");
  o.TimeInForce = r.integer<uint8_t>("TimeInForce");
  o.ReduceOnly = r.integer<uint8_t>("ReduceOnly");
  o.TriggerPrice = r.integer<uint32_t>("TriggerPrice");
  o.OrderExpiry = r.integer<int64_t>("OrderExpiry");
  return o;
}

// Each case reads the header, then the fields of its own struct. The case labels must match
// knownType.
AnyTx read(int64_t type, const Reader& r) {
  switch (type) {
    case 8: {
      tx::L2ChangePubKeyTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.PubKey = r.bytes("PubKey", tx::kPubKeySize);
      if (!t.PubKey) throw Bad("missing PubKey");
      t.L1Sig = r.text("L1Sig");
      return t;
    }
    case 9: {
      tx::L2CreateSubAccountTxInfo t;
      readHeader(r, t, "AccountIndex");
      return t;
    }
    case 10: {
      tx::L2CreatePublicPoolTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.OperatorFee = r.integer<int64_t>("OperatorFee");
      t.InitialTotalShares = r.integer<int64_t>("InitialTotalShares");
      t.MinOperatorShareRate = r.integer<uint16_t>("MinOperatorShareRate");
      return t;
    }
    case 11: {
      tx::L2UpdatePublicPoolTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.PublicPoolIndex = r.integer<int64_t>("PublicPoolIndex");
      t.Status = r.integer<uint8_t>("Status");
      t.OperatorFee = r.integer<int64_t>("OperatorFee");
      t.MinOperatorShareRate = r.integer<uint16_t>("MinOperatorShareRate");
      return t;
    }
    case 12: {
      tx::L2TransferTxInfo t;
      readHeader(r, t, "FromAccountIndex");
      t.ToAccountIndex = r.integer<int64_t>("ToAccountIndex");
      t.AssetIndex = r.integer<int16_t>("AssetIndex");
      t.FromRouteType = r.integer<uint8_t>("FromRouteType");
      t.ToRouteType = r.integer<uint8_t>("ToRouteType");
      t.Amount = r.integer<int64_t>("Amount");
      t.USDCFee = r.integer<int64_t>("USDCFee");
      const json& memo = r.member("Memo");
      if (!memo.is_array() || memo.size() != tx::kMemoSize) throw Bad("Memo is not 32 numbers");
      for (size_t i = 0; i < tx::kMemoSize; ++i) {
        // Checked before the narrowing cast, which would turn 256 into 0; a negative number is not
        // unsigned and fails as well.
        if (!memo[i].is_number_unsigned() || memo[i].get<uint64_t>() > 255) throw Bad("Memo is not 32 bytes");
        t.Memo[i] = uint8_t(memo[i].get<uint64_t>());
      }
      t.L1Sig = r.text("L1Sig");
      return t;
    }
    case 13: {
      tx::L2WithdrawTxInfo t;
      readHeader(r, t, "FromAccountIndex");
      t.AssetIndex = r.integer<int16_t>("AssetIndex");
      t.RouteType = r.integer<uint8_t>("RouteType");
      // Unsigned here, unlike the transfer's Amount, so a negative amount is already refused by
      // the reader.
      t.Amount = r.integer<uint64_t>("Amount");
      return t;
    }
    case 14: {
      tx::L2CreateOrderTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.Order = readOrder(r);
      return t;
    }
    case 15: {
      tx::L2CancelOrderTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.MarketIndex = r.integer<int16_t>("MarketIndex");
      t.Index = r.integer<int64_t>("Index");
      return t;
    }
    case 16: {
      tx::L2CancelAllOrdersTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.TimeInForce = r.integer<uint8_t>("TimeInForce");
      t.Time = r.integer<int64_t>("Time");
      return t;
    }
    case 17: {
      tx::L2ModifyOrderTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.MarketIndex = r.integer<int16_t>("MarketIndex");
      t.Index = r.integer<int64_t>("Index");
      t.BaseAmount = r.integer<int64_t>("BaseAmount");
      t.Price = r.integer<uint32_t>("Price");
      t.TriggerPrice = r.integer<uint32_t>("TriggerPrice");
      return t;
    }
    case 18:
    case 19: {
      // Both types carry the same fields, so the empty struct passed in decides which is built.
      // Wrapping it in AnyTx gives both arms of the conditional one type.
      auto fill = [&](auto t) {
        readHeader(r, t, "AccountIndex");
        t.PublicPoolIndex = r.integer<int64_t>("PublicPoolIndex");
        t.ShareAmount = r.integer<int64_t>("ShareAmount");
        return AnyTx(t);
      };
      return type == 18 ? fill(tx::L2MintSharesTxInfo{}) : fill(tx::L2BurnSharesTxInfo{});
    }
    case 20: {
      tx::L2UpdateLeverageTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.MarketIndex = r.integer<int16_t>("MarketIndex");
      t.InitialMarginFraction = r.integer<uint16_t>("InitialMarginFraction");
      t.MarginMode = r.integer<uint8_t>("MarginMode");
      return t;
    }
    case 28: {
      tx::L2CreateGroupedOrdersTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.GroupingType = r.integer<uint8_t>("GroupingType");
      const json& orders = r.member("Orders");
      if (!orders.is_array()) throw Bad("Orders is not a list");
      for (const auto& o : orders) {
        if (!o.is_object()) throw Bad("an order is not an object");
        // One bad order throws and so refuses the whole group. An empty list passes here.
        t.Orders.push_back(readOrder(Reader(o)));
      }
      return t;
    }
    case 29: {
      tx::L2UpdateMarginTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.MarketIndex = r.integer<int16_t>("MarketIndex");
      t.USDCAmount = r.integer<int64_t>("USDCAmount");
      t.Direction = r.integer<uint8_t>("Direction");
      return t;
    }
    case 33: {
      tx::L2CreateStakingPoolTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.InitialTotalShares = r.integer<int64_t>("InitialTotalShares");
      t.MinOperatorShareRate = r.integer<uint16_t>("MinOperatorShareRate");
      return t;
    }
    case 35:
    case 36: {
      auto fill = [&](auto t) {
        readHeader(r, t, "AccountIndex");
        t.StakingPoolIndex = r.integer<int64_t>("StakingPoolIndex");
        t.ShareAmount = r.integer<int64_t>("ShareAmount");
        return AnyTx(t);
      };
      return type == 35 ? fill(tx::L2StakeAssetsTxInfo{}) : fill(tx::L2UnstakeAssetsTxInfo{});
    }
    case 41: {
      tx::L2UpdateAccountConfigTxInfo t;
      readHeader(r, t, "AccountIndex");
      t.AccountTradingMode = r.integer<uint8_t>("AccountTradingMode");
      return t;
    }
    case 42: {
      tx::L2UpdateAccountAssetConfigTxInfo t;
      readHeader(r, t, "AccountIndex", false);
      t.AssetIndex = r.integer<int16_t>("AssetIndex");
      t.AssetMarginMode = r.integer<uint8_t>("AssetMarginMode");
      return t;
    }
  }
  // Reached only when knownType accepts a number that has no case above; decodeTx does not catch
  // this exception.
  throw std::logic_error("unreachable");
}

// Lets decodeTx tell an unsupported type from a malformed transaction. A new type needs an entry
// here and a case in read().
bool knownType(int64_t type) {
  switch (type) {
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 28:
    case 29:
    case 33:
    case 35:
    case 36:
    case 41:
    case 42:
      return true;
  }
  return false;
}

}  // namespace

// Strict decoding: the length must be a multiple of 4, and line breaks or other characters outside
// the alphabet are refused. For example "TWE=" holds 19, 22, 4 and one pad, which make 0x4D6100,
// of which the first two bytes, "Ma", are kept. Empty text gives an empty string, not nullopt.
std::optional<std::string> decodeBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last two places of the final group. Anywhere else '=' falls
      // through to value(), which refuses it.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // Once a pad is seen, only another pad may follow, so "AB=C" is refused.
      if (pad) return std::nullopt;
      v[k] = value(c);
      if (v[k] < 0) return std::nullopt;
    }
    // Four 6-bit values make 24 bits, or three bytes; each pad drops one byte from the end.
    const uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
    out.push_back(char(n >> 16));
    if (pad < 2) out.push_back(char(n >> 8 & 0xff));
    if (pad < 1) out.push_back(char(n & 0xff));
  }
  return out;
}

// The type is checked before the text, so an unknown type is reported as such even when the text
// is malformed. Only that case sets `failure`; the others set just the message.
DecodeResult decodeTx(int64_t type, std::string_view info) {
  DecodeResult result;
  if (!knownType(type)) {
    result.failure = DecodeFailure::UnknownType;
    result.message = "unsupported tx type: " + std::to_string(type);
    return result;
  }
  // A member named twice would be read as its last value, which is not what every reader of
  // the signed text sees: such a text is no transaction.
  std::vector<std::set<std::string>> members;
  // The first repeated name found, at any depth.
  std::string repeated;
  const json parsed = json::parse(
      info,
      [&](int, json::parse_event_t event, json& value) {
        // `members` is a stack with one set of names per open object, so the same name may occur
        // in an outer and an inner object, or in two orders of a group, but not twice in one.
        if (event == json::parse_event_t::object_start)
          members.emplace_back();
        else if (event == json::parse_event_t::object_end && !members.empty())
          members.pop_back();
        else if (event == json::parse_event_t::key && !members.empty() &&
                 !members.back().insert(value.get<std::string>()).second && repeated.empty())
          repeated = value.get<std::string>();
        // True keeps every parsed value; the callback only observes.
        return true;
      },
      false);
  // With exceptions turned off by the last argument, a syntax error yields a discarded value. It
  // is tested before `repeated`, which may have been set from text that later proved broken.
  if (parsed.is_discarded() || !parsed.is_object()) {
    result.message = "tx_info is not a JSON object";
    return result;
  }
  if (!repeated.empty()) {
    result.message = repeated + " is given twice";
    return result;
  }
  try {
    result.tx = read(type, Reader(parsed));
  } catch (const Bad& bad) {
    result.message = bad.what();
  } catch (const json::exception& e) {
    result.message = e.what();
  }
  return result;
}

// The explicit return type gives all alternatives one type and binds to the header inside `t`, so
// the reference is valid only while `t` lives and holds the same alternative.
const tx::TxHeader& headerOf(const AnyTx& t) {
  return std::visit([](const auto& x) -> const tx::TxHeader& { return x; }, t);
}

// The number comes from the struct's static kType, so it need not be stored with the decoded
// transaction.
int typeOf(const AnyTx& t) {
  return std::visit([](const auto& x) { return int(std::decay_t<decltype(x)>::kType); }, t);
}

}  // namespace qdx
