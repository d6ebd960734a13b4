// The published functions natively: argument conversion and refusals at call time,
// client lookup, and the result objects of each run.
#include <gtest/gtest.h>

// The WebAssembly build of the tests has no <filesystem>.
#define JSON_HAS_FILESYSTEM 0
// Both macros have to be defined ahead of the json include, because the header reads them while it
// is being preprocessed; defined after it, they would change nothing.
#define JSON_HAS_EXPERIMENTAL_FILESYSTEM 0
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "quorlin/signer/keys/clock.hpp"
#include "quorlin/signer/module/functions.hpp"
#include "quorlin/signer/schnorr.hpp"

namespace quorlin::module {
namespace {

using nlohmann::json;
// 64 hex digits make exactly 32 bytes, the shortest seed that is accepted; the "abcd" used further
// down is only 2 bytes and is refused.
const std::string kSeed = "0x" + std::string(64, 'a');

Value N(double v) { return Value::Number(v); }
Value T(std::string v) { return Value::Text(std::move(v)); }

// Turns a published name into its position in kFunctionNames, the number Prepare and Run take. An
// unknown name records a test failure and still returns 0, so the caller carries on with the first
// function instead of indexing out of bounds.
std::size_t Id(std::string_view name) {
  for (std::size_t i = 0; i < kFunctionNames.size(); ++i)
    if (kFunctionNames[i] == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

// Reads two digits per byte and expects bare hex without a 0x prefix. An odd last digit is dropped
// by the i + 1 bound, and std::stoi throws on a pair that does not start with a digit.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// GoogleTest builds a new fixture object for each test, so each test begins with its own module_
// and has to create the clients it signs with.
class ModuleTest : public ::testing::Test {
 protected:
  // Goes through both stages as one call: Prepare checks and converts the arguments, and Run gets
  // only the converted values. A refusal from Prepare ends the call before Run. json::parse throws
  // on malformed text, so output that is not JSON fails the test too.
  json Call(std::string_view name, std::vector<Value> args) {
    auto prepared = module_.Prepare(Id(name), args);
    if (prepared.errorJson) return json::parse(*prepared.errorJson);
    return json::parse(module_.Run(Id(name), prepared.converted));
  }
  // Account 25 with key index 4 is the client most tests sign with. The 304 is the chain id: it
  // comes back as 0x0000000000000130 in the airdrop message, since 304 = 0x130.
  json CreateClient(double account = 25, double key = 4) {
    return Call("_createClient", {T(kSeed), N(304), N(account), N(0), N(key)});
  }
  // Builds the twelve arguments of _signCreateOrder. Tests rely on the positions: 3 is the base
  // amount, 4 the price, 5 isAsk, 6 the order type, 7 the time in force, 8 reduceOnly, 9 the
  // trigger price, 10 the expiry and 11 the nonce, fixed at 7.
  std::vector<Value> Order(Value base, Value price, double expiry = 1700000600000, Value isAsk = N(0)) {
    return {N(25), N(1), N(11), std::move(base), std::move(price), std::move(isAsk),
            N(0),  N(1), N(0),  T("0"),          N(expiry),        N(7)};
  }
  // Holds the clients by account index between calls, which is why a test can create one in one
  // call and sign in the next.
  Module module_;
};

TEST_F(ModuleTest, CreateClientKeepsThePrivateKeyInside) {
  const json r = CreateClient();
  EXPECT_EQ(r["success"], true);
  EXPECT_EQ(r["pk"].get<std::string>().size(), 80u);
  EXPECT_FALSE(r.contains("prv"));
  EXPECT_EQ(r["pubKeySuccess"], true);
  // rfind with position 0 can match only at the start, so a result of 0 means that the body begins
  // with this text.
  EXPECT_EQ(
      r["body"].get<std::string>().rfind("Register Quorlin Account\n\npubkey: 0x" + r["pk"].get<std::string>(), 0), 0u);
  EXPECT_EQ(CreateClient(25, 4)["pk"], r["pk"]) << "same seed, same key";

  // Key index 255 yields no registration text: pubKeySuccess turns false and the body is empty,
  // but the fields are still present.
  const json noText = CreateClient(26, 255);
  EXPECT_EQ(noText["pubKeySuccess"], false);
  EXPECT_EQ(noText["body"], "");

  // The refused seed must leave no client behind, so signing for account 30 afterwards reports
  // that none was created.
  const json badSeed = Call("_createClient", {T("abcd"), N(304), N(30), N(0), N(0)});
  EXPECT_EQ(badSeed["error"], "seed too short, should be at least 32 bytes");
  EXPECT_EQ(Call("_signCreateSubAccount", {N(30), N(0)})["error"], "client is not created for the account index 30");
}

// Creates a client, reads its private key back and creates a client again from that key alone,
// without the seed.
TEST_F(ModuleTest, AHandedOutPrivateKeyMakesTheSameClientElsewhere) {
  const json made = CreateClient(25, 7);
  const json prv = Call("_getApiKeyPrivateKey", {N(25)});
  ASSERT_EQ(prv["prv"].get<std::string>().size(), 80u) << prv.dump();
  // Another account's client from that key: the same public key and registration text.
  const json imported =
      Call("_createClientFromPrivateKey", {T(prv["prv"].get<std::string>()), N(304), N(25), N(0), N(7)});
  EXPECT_EQ(imported["pk"], made["pk"]);
  // The import repeats the chain id, account 25 and key index 7 of the first call, so the complete
  // texts can be compared and not just the keys.
  EXPECT_EQ(imported["body"], made["body"]);
  EXPECT_FALSE(imported.contains("prv"));
  // The three bad keys each get one check further: "abcd" has the wrong length, 80 times 'x' has
  // the length but is not hex, and 80 zeros are valid hex of the right length but make a zero key.
  EXPECT_EQ(Call("_createClientFromPrivateKey", {T("abcd"), N(304), N(27), N(0), N(4)})["error"],
            "private key should be 40 bytes");
  EXPECT_EQ(Call("_createClientFromPrivateKey", {T(std::string(80, 'x')), N(304), N(27), N(0), N(4)})["error"],
            "private key is not hexadecimal");
  EXPECT_EQ(Call("_createClientFromPrivateKey", {T(std::string(80, '0')), N(304), N(27), N(0), N(4)})["error"],
            "private key is zero");
  // None of the refused imports for account 27 may have stored a client.
  EXPECT_EQ(Call("_getApiKeyPrivateKey", {N(27)})["error"], "client is not created for the account index 27");
}

// Runs through the published names except the two that create clients. The rest take the account
// index first and must report the missing client, whatever the other arguments are.
TEST_F(ModuleTest, MissingClientIsFoundAtCallTime) {
  for (std::string_view name : kFunctionNames) {
    if (name == "_createClient" || name == "_createClientFromPrivateKey") continue;
    // 40 values are more than the longest list used here, the 34 of a three-order group, so no
    // function stops at a missing argument before it looks for the client.
    std::vector<Value> args(40, N(0));
    args[0] = N(7);
    EXPECT_EQ(Call(name, args)["error"], "client is not created for the account index 7") << name;
  }
}

TEST_F(ModuleTest, CreateOrderSignsWhatWasTyped) {
  const std::string pk = CreateClient()["pk"];
  // 4294967295 is 2^32 - 1, the largest price an unsigned 32-bit field holds; it must reach the
  // signed JSON unchanged.
  const json r = Call("_signCreateOrder", Order(T("1000"), T("4294967295")));
  ASSERT_TRUE(r.contains("txHash")) << r.dump();
  const json info = json::parse(r["txInfo"].get<std::string>());
  EXPECT_EQ(info["Price"], 4294967295u);
  EXPECT_EQ(info["BaseAmount"], 1000);
  EXPECT_EQ(info["AccountIndex"], 25);
  EXPECT_EQ(info["ApiKeyIndex"], 4);
  EXPECT_EQ(info["Nonce"], 7);
  const auto now = keys::NowMillis();
  // The transaction expires 599 seconds after signing, one second short of ten minutes. The
  // tolerance of 5000 ms allows for the time between signing and reading the clock here.
  EXPECT_NEAR(info["ExpiredAt"].get<double>(), now + 599000, 5000);
  const auto sig = info["Sig"].get<std::string>();
  // 80 bytes take 108 base64 characters: 26 full groups of three bytes, and a 27th group with two
  // bytes and one '='.
  EXPECT_EQ(sig.size(), 108u);
  EXPECT_TRUE(info["L2TxAttributes"].is_null());
  // The signature verifies over txHash with the client's key; decode the base64 by hand.
  std::vector<std::uint8_t> raw;
  // Maps a base64 character to its six bits. Whatever matches no earlier case gives 63, '='
  // included, so the loop below has to test for padding before calling it.
  auto val = [](char c) -> int {
    return c >= 'A' && c <= 'Z'   ? c - 'A'
           : c >= 'a' && c <= 'z' ? c - 'a' + 26
           : c >= '0' && c <= '9' ? c - '0' + 52
           : c == '+'             ? 62
                                  : 63;
  };
  for (std::size_t i = 0; i + 3 < sig.size(); i += 4) {
    // Packs four characters into 24 bits, with padding counted as zero. For example "TWFu" gives
    // 19, 22, 5 and 46, which combine to 0x4D616E and come out as the bytes 4D, 61 and 6E.
    const int v = (val(sig[i]) << 18) | (val(sig[i + 1]) << 12) | ((sig[i + 2] == '=' ? 0 : val(sig[i + 2])) << 6) |
                  (sig[i + 3] == '=' ? 0 : val(sig[i + 3]));
    raw.push_back(v >> 16);
    // A padded position carries no byte. Pushing its zero bits would make the signature longer
    // than what was encoded.
    if (sig[i + 2] != '=') raw.push_back((v >> 8) & 255);
    if (sig[i + 3] != '=') raw.push_back(v & 255);
  }
  EXPECT_FALSE(crypto::schnorr::Validate(FromHex(pk), FromHex(r["txHash"]), raw));
}

TEST_F(ModuleTest, OrderExpiryMinusOneIsTwentyEightDays) {
  CreateClient();
  // The clock is read before and after the call, so the computed expiry must lie between the two
  // readings plus 28 days (28 * 86400 * 1000 = 2419200000 ms), with no guessed tolerance.
  const auto before = keys::NowMillis();
  json info = json::parse(Call("_signCreateOrder", Order(T("1"), T("5"), -1))["txInfo"].get<std::string>());
  EXPECT_GE(info["OrderExpiry"].get<std::int64_t>(), before + 2419200000);
  EXPECT_LE(info["OrderExpiry"].get<std::int64_t>(), keys::NowMillis() + 2419200000);
  auto ioc = Order(T("1"), T("5"), 0);
  ioc[7] = N(0);  // IOC limit: no expiry
  info = json::parse(Call("_signCreateOrder", ioc)["txInfo"].get<std::string>());
  EXPECT_EQ(info["OrderExpiry"], 0);
}

// Each case has one argument that must be refused, and the message has to name that argument. The
// client exists, so in the cases for account 25 the refusal cannot come from the lookup.
TEST_F(ModuleTest, ArgumentRefusals) {
  CreateClient();
  struct Case {
    std::vector<Value> args;
    const char* error;
  };
  // NaN counts as a number and converts to 0, so as an account index it passes conversion and
  // fails only at the client lookup, for account 0. An undefined value is already refused as not
  // being a number.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Several values sit just past a limit: 9223372036854775808 is 2^63, one more than a signed
  // 64-bit integer holds, 65537 would narrow to 1 in 16 bits, and 256 to 0 in 8 bits. The literal
  // 9007199254740993.0 is stored as 2^53, because a double cannot hold 2^53 + 1; numbers of that
  // size are refused, and larger indexes have to come as text.
  const std::vector<Case> cases = {
      {Order(T("12a"), T("5")), "baseAmount is not an integer"},
      {Order(T(" 5"), T("5")), "baseAmount is not an integer"},
      {Order(T("0x10"), T("5")), "baseAmount is not an integer"},
      {Order(T(""), T("5")), "baseAmount is not an integer"},
      {Order(T("9223372036854775808"), T("5")), "baseAmount is not an integer"},
      {Order(T("1"), T("x")), "price is not an integer"},
      // Narrowing would sign price 1: refused instead.
      {Order(T("1"), T("4294967297")), "price is out of range"},
      {Order(T("1"), T("-1")), "price is out of range"},
      {Order(T("1"), T("5"), 1700000600000, N(256)), "isAsk is out of range"},
      {Order(T("1"), T("5"), 1700000600000, Value::Of(Tag::Other)), "isAsk is not a number"},
      {Order(T("1"), T("5"), 9007199254740992.0), "orderExpiry is out of range"},
      {{N(25), N(65537), T("1"), N(7)}, "marketIndex is out of range"},
      {{N(25), N(1), N(9007199254740993.0), N(7)}, "orderIndex is out of range"},
      {{N(25), N(1), T("1.5"), N(7)}, "orderIndex is not an integer"},
      {{N(25), N(1), T("1")}, "nonce is missing"},
      {{Value::Of(Tag::Undefined)}, "accountIndex is not a number"},
      {{N(nan), N(1), T("1"), N(7)}, "client is not created for the account index 0"},
  };
  for (const auto& c : cases) {
    // The list length picks the function: twelve values are an order, and the shorter lists are
    // read as a cancel with account, market, order index and nonce.
    const std::string_view fn = c.args.size() == 12 ? "_signCreateOrder" : "_signCancelOrder";
    // A call that wrongly succeeds has no error field; the default "(none)" then shows up in the
    // failure message instead of an exception.
    EXPECT_EQ(Call(fn, c.args).value("error", "(none)"), c.error) << json(c.args.size());
  }
  // Unlike baseAmount, this amount reports a text above 64 bits as out of range.
  // 18446744073709551621 is 2^64 + 5, so wrapping around would have signed an amount of 5.
  EXPECT_EQ(Call("_signWithdraw", {N(25), N(3), N(0), T("-5"), N(0)})["error"], "assetAmount is out of range");
  EXPECT_EQ(Call("_signWithdraw", {N(25), N(3), N(0), T("18446744073709551621"), N(0)})["error"],
            "assetAmount is out of range");
  EXPECT_EQ(Call("_signWithdraw", {N(25), N(3), N(0), T("5x"), N(0)})["error"], "assetAmount is not an integer");
  EXPECT_EQ(Call("_signMintShares", {N(25), N(1), T("?"), N(0)})["error"], "shareAmount is not an integer");
  EXPECT_EQ(Call("_createAuthToken", {N(25), N(256)})["error"], "apiKeyIndex is out of range");
}

TEST_F(ModuleTest, NumbersTruncateAndBooleansCount) {
  CreateClient();
  // 3.9 -> 3, booleans for the flags, a decimal text where a number is expected.
  json info =
      json::parse(Call("_signCreateOrder", {N(25), N(1.7), N(11.9), T("100"), T("5"), Value::Bool(true), N(0), N(1),
                                            Value::Bool(false), T("0"), N(1700000600000.9), T("7")})["txInfo"]
                      .get<std::string>());
  EXPECT_EQ(info["MarketIndex"], 1);
  EXPECT_EQ(info["ClientOrderIndex"], 11);
  EXPECT_EQ(info["IsAsk"], 1);
  EXPECT_EQ(info["ReduceOnly"], 0);
  EXPECT_EQ(info["OrderExpiry"], 1700000600000);
  EXPECT_EQ(info["Nonce"], 7);
  // Truncation goes towards zero, so -3.9 becomes -3. That passes the conversion, and the refusal
  // comes from the later check of the transaction itself, hence the different wording.
  EXPECT_EQ(Call("_signCreateSubAccount", {N(25), N(-3.9)})["error"], "AccountNonce should not be less than 0");
  // A NaN nonce is converted to 0 and signed as such, not refused.
  info = json::parse(Call("_signCreateSubAccount", {N(25), N(std::nan(""))})["txInfo"].get<std::string>());
  EXPECT_EQ(info["Nonce"], 0);
  // Order indexes beyond 2^53 cross as text and keep every digit.
  info =
      json::parse(Call("_signCancelOrder", {N(25), N(1), T("1152921504606846975"), N(0)})["txInfo"].get<std::string>());
  // This index is 2^60 - 1. As a double it would round up to 2^60, so the exact match shows that
  // the text never passed through one.
  EXPECT_EQ(info["Index"], 1152921504606846975);
}

TEST_F(ModuleTest, TransferMemoAndWalletSignature) {
  CreateClient();
  // Only the wallet signature and the memo vary between these calls; the other nine arguments stay
  // fixed.
  auto call = [&](Value sig, Value memo) {
    std::vector<Value> args = {N(25), std::move(sig), N(3),   N(4), N(26),          N(3),
                               N(0),  N(1),           N(100), N(0), std::move(memo)};
    return json::parse(Call("_signTransfer", args)["txInfo"].get<std::string>());
  };
  std::vector<Value> forty;
  // The items are 1 to 40, so each value tells its position: a memo cut to 32 entries must end in
  // 32.
  for (int i = 0; i < 40; ++i) forty.push_back(N(i + 1));
  json info = call(T("abc"), Value::List(forty));
  EXPECT_EQ(info["L1Sig"], "0xabc");
  EXPECT_EQ(info["Memo"].size(), 32u);
  EXPECT_EQ(info["Memo"][31], 32);
  // A short memo is filled up with zeros: the three values take positions 0 to 2, and position 3
  // is already padding. The signature has its 0x prefix here, and it must not be doubled.
  info = call(T("0xdef"), Value::List({N(7), N(8), N(9)}));
  EXPECT_EQ(info["L1Sig"], "0xdef");
  EXPECT_EQ(info["Memo"][2], 9);
  EXPECT_EQ(info["Memo"][3], 0);
  // An empty signature stays empty and gets no 0x, and a memo that is not a list is read as 32
  // zeros.
  info = call(T(""), N(5));
  EXPECT_EQ(info["L1Sig"], "");
  EXPECT_EQ(info["Memo"], json(std::vector<int>(32, 0)));
  // 300 does not fit in a byte. It is refused by name, where narrowing would have signed 44.
  std::vector<Value> args = {N(25), T(""), N(3), N(4), N(26), N(3), N(0), N(1), N(100), N(0), Value::List({N(300)})};
  EXPECT_EQ(Call("_signTransfer", args)["error"], "memo is out of range");

  // Takes the arguments of _signTransfer without the wallet signature and returns the text to be
  // signed. The result reports pubKeySuccess but has no pk field.
  const json text = Call("_getTransferTransaction", {N(25), N(3), N(4), N(26), N(3), N(0), N(1), N(100), N(0), N(0)});
  EXPECT_EQ(text["success"], true);
  EXPECT_EQ(text["pubKeySuccess"], true);
  EXPECT_FALSE(text.contains("pk"));
  EXPECT_EQ(text["body"].get<std::string>().rfind("Transfer\n\nnonce: 0x0000000000000003", 0), 0u);
}

TEST_F(ModuleTest, KeyChangeTextsAndTokens) {
  const std::string pk = CreateClient()["pk"];
  // The key index in the text comes from the argument, 5, and not from the client, which was
  // created with 4. The public key is the client's own.
  json r = Call("_getChangePubKeyTransaction", {N(25), N(2), N(5)});
  EXPECT_EQ(r["pk"], pk);
  EXPECT_NE(r["body"].get<std::string>().find("api key index: 0x0000000000000005"), std::string::npos);
  r = Call("_getRevokePubKeyTransaction", {N(25), N(2), N(5)});
  EXPECT_EQ(r["pk"], std::string(80, '0'));
  EXPECT_NE(r["body"].get<std::string>().find("pubkey: 0x" + std::string(80, '0')), std::string::npos);
  // Key index 255 gives no text here either, just as in _createClient.
  r = Call("_getRevokePubKeyTransaction", {N(25), N(2), N(255)});
  EXPECT_EQ(r["pubKeySuccess"], false);
  EXPECT_EQ(r["body"], "");

  // "1234" gets a 0x prefix, and the "0x12" further down is kept as it is. The signed key index is
  // again the argument's 5.
  json info = json::parse(Call("_signChangePubKey", {N(25), T("1234"), N(2), N(5)})["txInfo"].get<std::string>());
  EXPECT_EQ(info["L1Sig"], "0x1234");
  EXPECT_EQ(info["ApiKeyIndex"], 5);
  info = json::parse(Call("_signRevokePubKey", {N(25), T("0x12"), N(2), N(5)})["txInfo"].get<std::string>());
  EXPECT_EQ(info["PubKey"], "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==");

  const auto seconds = keys::NowMillis() / 1000;
  r = Call("_createAuthToken", {N(25), N(3)});
  // Without a deadline argument the token lasts 3600 seconds. The deadline is in seconds, not
  // milliseconds, and the tolerance of 2 covers a second boundary crossed between the two clock
  // readings.
  EXPECT_NEAR(r["deadline"].get<double>(), seconds + 3600, 2);
  EXPECT_EQ(r["accountIndex"], 25);
  EXPECT_EQ(r["apiKeyIndex"], 3);
  // The token is deadline:account:key index:signature, built from the same values the result
  // returns separately, so each part can be checked against its field.
  EXPECT_EQ(r["token"],
            std::to_string(r["deadline"].get<std::int64_t>()) + ":25:3:" + r["signature"].get<std::string>());

  r = Call("_getAirdropAllocationMessage", {N(25), T("a,b")});
  EXPECT_EQ(r["message"],
            "Airdrop Allocation\n\nallocations: a,b\nchainId: 0x0000000000000130\nOnly sign this message for a trusted "
            "client!");
  // A line break in the allocations would put a second chainId line into the text to be signed, so
  // control characters are refused.
  r = Call("_getAirdropAllocationMessage", {N(25), T("a,b\nchainId: 0x0000000000000001")});
  EXPECT_EQ(r, json({{"error", "allocations must not contain control characters"}}));
}

TEST_F(ModuleTest, GroupedOrdersReadTenValuesPerOrder) {
  CreateClient();
  // The third value is the number of orders, which tells the reader how many groups of ten follow
  // before the nonce.
  std::vector<Value> args = {N(25), N(3), N(3)};
  auto order = [&](double coi, const char* base, double isAsk, double type, double tif, double ro,
                   const char* trigger) {
    for (const Value& v :
         {N(1), N(coi), T(base), T("5"), N(isAsk), N(type), N(tif), N(ro), T(trigger), N(1700000600000)})
      args.push_back(v);
  };
  order(1, "100", 0, 0, 1, 0, "0");
  order(2, "0", 1, 2, 0, 1, "4");
  order(3, "0", 1, 4, 0, 1, "6");
  args.push_back(N(9));
  // 3 leading values + 3 * 10 for the orders + 1 nonce = 34.
  ASSERT_EQ(args.size(), 34u);
  const json r = Call("_signCreateGroupedOrders", args);
  ASSERT_TRUE(r.contains("txInfo")) << r.dump();
  const json info = json::parse(r["txInfo"].get<std::string>());
  EXPECT_EQ(info["Orders"].size(), 3u);
  EXPECT_EQ(info["Orders"][2]["TriggerPrice"], 6);
  EXPECT_EQ(info["Nonce"], 9);
  // With the last value gone the orders are still complete, so it is the nonce that is reported
  // missing.
  args.pop_back();
  EXPECT_EQ(Call("_signCreateGroupedOrders", args)["error"], "nonce is missing");
}

TEST_F(ModuleTest, EachRunSignsAgainWithTheSameNonce) {
  CreateClient();
  // Prepare runs once and its converted values are used for every run below, so a run must not
  // change them or use them up.
  auto prepared = module_.Prepare(Id("_signCreateSubAccount"), std::vector<Value>{N(25), N(5)});
  ASSERT_FALSE(prepared.errorJson);
  const json a = json::parse(module_.Run(Id("_signCreateSubAccount"), prepared.converted));
  const json b = json::parse(module_.Run(Id("_signCreateSubAccount"), prepared.converted));
  EXPECT_EQ(json::parse(a["txInfo"].get<std::string>())["Nonce"], 5);
  EXPECT_EQ(json::parse(b["txInfo"].get<std::string>())["Nonce"], 5);
  // The nonce is the same, yet the signed JSON differs: each run builds and signs the transaction
  // anew instead of returning a stored result.
  EXPECT_NE(a["txInfo"], b["txInfo"]);
  // A client replaced between the call and the run signs in its place.
  Call("_createClient", {T(std::string(64, 'b')), N(304), N(25), N(0), N(1)});
  EXPECT_EQ(json::parse(json::parse(module_.Run(Id("_signCreateSubAccount"), prepared.converted))["txInfo"]
                            .get<std::string>())["ApiKeyIndex"],
            1);
}

// A run replays the values its call converted; one that is cut short, or longer than
// the function's fields, is refused by name instead of signing zeros in their place.
TEST_F(ModuleTest, RunsRefuseMissingOrExtraConvertedValues) {
  CreateClient();
  // The staking pool row below signs for account 0, so that account needs a client of its own.
  CreateClient(0);
  const Value memo = Value::List({N(1)});
  // One valid argument list for each published function. The checks below cut and alter the
  // converted form of these lists, so a row must succeed unaltered before its refusals mean
  // anything.
  const std::vector<std::pair<std::string_view, std::vector<Value>>> calls = {
      {"_createClient", {T(kSeed), N(304), N(25), N(0), N(4)}},
      {"_signChangePubKey", {N(25), T("0x01"), N(1), N(4)}},
      {"_signRevokePubKey", {N(25), T("0x01"), N(1), N(5)}},
      {"_signCreateSubAccount", {N(25), N(1)}},
      {"_signCreatePublicPool", {N(25), N(1000), N(1000000), N(100), N(1)}},
      {"_signUpdatePublicPool", {N(25), N(140737488355328), N(1), N(1000), N(100), N(1)}},
      {"_signCreateOrder", Order(T("1000"), T("50"))},
      {"_signCancelOrder", {N(25), N(1), T("5"), N(1)}},
      {"_signWithdraw", {N(25), N(3), N(0), T("1000000"), N(1)}},
      {"_signCancelAllOrders", {N(25), N(0), N(0), N(1)}},
      {"_signModifyOrder", {N(25), N(1), N(123456), N(10), N(20), N(0), N(1)}},
      {"_signTransfer", {N(25), T("0x01"), N(1), N(4), N(26), N(3), N(0), N(0), N(100), N(0), memo}},
      {"_signMintShares", {N(25), N(140737488355328), T("10"), N(1)}},
      {"_signBurnShares", {N(25), N(140737488355328), T("10"), N(1)}},
      {"_signUpdateLeverage", {N(25), N(1), N(500), N(0), N(1)}},
      {"_signUpdateMargin", {N(25), N(1), N(-5), N(0), N(1)}},
      {"_signUpdateAccountConfig", {N(25), N(1), N(1)}},
      {"_signUpdateAccountAssetConfig", {N(25), N(3), N(1), N(1)}},
      {"_signCreateGroupedOrders",
       {N(25),
        N(1),
        N(2),
        N(1),
        N(1),
        T("100"),
        T("50"),
        N(0),
        N(0),
        N(1),
        N(0),
        T("0"),
        N(1700000600000),
        N(1),
        N(2),
        T("0"),
        T("40"),
        N(1),
        N(2),
        N(0),
        N(1),
        T("45"),
        N(1700000600000),
        N(1)}},
      {"_getChangePubKeyTransaction", {N(25), N(1), N(4)}},
      {"_getRevokePubKeyTransaction", {N(25), N(1), N(4)}},
      {"_getTransferTransaction", {N(25), N(1), N(4), N(26), N(3), N(0), N(0), N(100), N(0), memo}},
      {"_getAirdropAllocationMessage", {N(25), T("a:1")}},
      {"_createAuthToken", {N(25), N(4)}},
      {"_signCreateStakingPool", {N(0), N(10000000000), N(10), N(1)}},  // the treasury account
      {"_signStakeAssets", {N(25), N(140737488355328), T("10"), N(1)}},
      {"_signUnstakeAssets", {N(25), N(140737488355328), T("10"), N(1)}},
      {"_getApiKeyPrivateKey", {N(25)}},
      {"_createClientFromPrivateKey", {T("0x" + std::string(78, '0') + "07"), N(304), N(26), N(0), N(4)}},
  };
  // Compares the counts, so publishing another function fails here until it gets a row.
  ASSERT_EQ(calls.size(), kFunctionNames.size());
  for (const auto& [name, args] : calls) {
    auto prepared = module_.Prepare(Id(name), args);
    // errorJson is dereferenced only if the assertion fails, because GoogleTest evaluates the
    // streamed message only then; on success it is empty.
    ASSERT_FALSE(prepared.errorJson) << name << ": " << *prepared.errorJson;
    const json good = json::parse(module_.Run(Id(name), prepared.converted));
    EXPECT_FALSE(good.contains("error")) << name << ": " << good.dump();

    std::vector<Value> extra = prepared.converted;
    extra.push_back(Value::Integer(0));
    EXPECT_EQ(json::parse(module_.Run(Id(name), extra)), json({{"error", "too many arguments"}})) << name;
    // Every shorter list names the field it lacks.
    for (std::size_t keep = 0; keep < prepared.converted.size(); ++keep) {
      const auto cut = std::span<const Value>(prepared.converted).first(keep);
      // A run that wrongly succeeds has no error field and yields the empty text, which fails the
      // ending check below.
      const std::string error = json::parse(module_.Run(Id(name), cut)).value("error", "");
      EXPECT_TRUE(error.ends_with(" is missing")) << name << " keeping " << keep << ": " << error;
    }
    // A value of the wrong kind is missing too.
    std::vector<Value> wrongKind = prepared.converted;
    // Swaps the last value for one of another kind: an integer becomes text, while a text or a
    // list becomes an integer.
    wrongKind.back() = wrongKind.back().tag == Tag::Int64 ? T("1") : Value::Integer(1);
    EXPECT_TRUE(json::parse(module_.Run(Id(name), wrongKind)).value("error", "").ends_with(" is missing")) << name;
  }
  EXPECT_EQ(json::parse(module_.Run(Id("_signCreateOrder"), std::vector<Value>{Value::Integer(25)}))["error"],
            "marketIndex is missing");
}

TEST_F(ModuleTest, RandomArgumentListsAlwaysAnswerAnObject) {
  CreateClient();
  // A xorshift generator with a fixed, non-zero start gives the same argument lists on every run,
  // so a failure can be repeated. A state of zero would stay zero for good.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const std::vector<Value> pool = {N(25),
                                   N(0),
                                   N(1),
                                   N(-1),
                                   N(255),
                                   N(256),
                                   N(1e300),
                                   N(-0.5),
                                   N(std::numeric_limits<double>::quiet_NaN()),
                                   T("1"),
                                   T("-9223372036854775808"),
                                   T("x"),
                                   T(""),
                                   Value::Bool(true),
                                   Value::Of(Tag::Null),
                                   Value::Of(Tag::Other),
                                   Value::List({N(1), T("a")}),
                                   Value::List({})};
  for (std::size_t fn = 0; fn < kFunctionNames.size(); ++fn) {
    for (int round = 0; round < 150; ++round) {
      std::vector<Value> args = {N(25)};
      // 0 to 39 random values follow the account index, so the lists have 1 to 40 values: too few
      // for some functions and more than any needs.
      const std::size_t count = next() % 40;
      for (std::size_t i = 0; i < count; ++i) args.push_back(pool[next() % pool.size()]);
      // The answer may be a result or an error. What matters is that nothing throws, the text
      // parses and an object comes back.
      const json r = Call(kFunctionNames[fn], args);
      EXPECT_TRUE(r.is_object()) << kFunctionNames[fn];
    }
  }
}

TEST(ModuleValues, MalformedBuffersAreRefused) {
  const std::vector<Value> values = {Value::Number(1.5), Value::Text("x"), Value::List({Value::Bool(true)}),
                                     Value::Integer(-2)};
  const auto bytes = EncodeValues(values);
  const auto back = DecodeValues(bytes).value();
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].number, 1.5);
  EXPECT_EQ(back[1].text, "x");
  EXPECT_EQ(back[2].items[0].tag, Tag::True);
  EXPECT_EQ(back[3].integer, -2);
  // The four values take 9, 6, 6 and 9 bytes, so cuts at 9, 15 and 21 fall exactly between two
  // values and leave a shorter but well-formed list. Every other cut ends inside a value and must
  // be refused.
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    const auto truncated = DecodeValues(std::span(bytes).first(cut));
    if (cut != 9 && cut != 15 && cut != 21) {
      EXPECT_FALSE(truncated.ok()) << cut;
    }
  }
  // A list tag that announces 4294967295 items with none following; it has to be refused for lack
  // of bytes.
  const std::uint8_t hugeArray[] = {6, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_FALSE(DecodeValues(hugeArray).ok());
  const std::uint8_t badTag[] = {42};
  EXPECT_FALSE(DecodeValues(badTag).ok());
}

}  // namespace
}  // namespace quorlin::module
