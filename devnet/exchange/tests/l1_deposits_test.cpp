// Deposits from the local chain: decoding the contract's `Deposit` logs, the pending then
// executed rollup record, and the layer-1 answers the exchange rewrites.
#include <gtest/gtest.h>

#include "ethereum/l1_deposits.hpp"
#include "ethereum/l1_watcher.hpp"
#include "local_chain.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx {
namespace {

// Builds raw contract logs as JSON, decodes them with parseDepositLogs and hands the results to an
// L1Deposits object, which credits an account and reports through two callbacks. A deposit passes
// through two calls: seen records it as pending, then execute settles it, and both identify it by
// transaction hash plus log index. The later tests hand ready REST answers to rewrite, which edits
// them in place. No chain is running, so whatever the tests know of a deposit comes from these
// hand-made logs.
constexpr const char* kWallet = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";
// 63 letters and a final digit make 64 hex digits, the 32 bytes of a transaction hash.
const std::string kHash = "0x" + std::string(63, 'a') + "1";

// Left-pads to 64 hex digits, one 32-byte ABI word. The input must not be longer than that: the
// unsigned subtraction would wrap and the string constructor throw.
std::string word(const std::string& hex) { return std::string(64 - hex.size(), '0') + hex; }

// Packs the five event arguments as consecutive words, in the order of the event signature. asset,
// route and log_index are written in decimal but read back as hex, so keep them between 0 and 9;
// amount_hex is already hex and carries no 0x.
Json depositLog(const std::string& amount_hex, int asset = 3, int route = 0, const std::string& hash = kHash,
                int log_index = 1) {
  // The wallet loses its 0x before padding, since the prefix stands once, in front of the whole
  // data field.
  const std::string data = "0x" + word("65") + word(std::string(kWallet).substr(2)) + word(std::to_string(asset)) +
                           word(std::to_string(route)) + word(amount_hex);
  return Json{{"address", "0xe7f1725e7734ce288f8367e1bb143e90bb3f0512"},
              {"topics", Json::array({kDepositTopic})},
              {"data", data},
              {"blockNumber", "0x5"},
              {"transactionHash", hash},
              {"logIndex", "0x" + std::to_string(log_index)},
              {"removed", false}};
}

L1Options options() { return test::unreachableChain(); }

TEST(L1Deposits, TopicIsTheEventSignatureHash) {
  const std::string signature = "Deposit(uint48,address,uint16,uint8,uint128)";
  // The digest is taken over the bare signature text: argument types without names or spaces. A
  // blank in it would give another hash.
  const Digest d = keccak256({reinterpret_cast<const uint8_t*>(signature.data()), signature.size()});
  std::string hex = "0x";
  for (uint8_t b : d) {
    static const char* digits = "0123456789abcdef";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  EXPECT_EQ(hex, kDepositTopic);
}

TEST(L1Deposits, DecodesDepositLogsAndSkipsMalformedOnes) {
  // 25.5 USDC in 1e-6 units.
  auto logs = parseDepositLogs(Json::array({depositLog("1851960")}));
  // 0x1851960 is 25,500,000, so the amount comes out as 25.5 USDC. It is compared as a decimal
  // string because a uint128 does not fit a 64-bit integer.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].to_address, kWallet);
  EXPECT_EQ(logs[0].asset_index, 3);
  EXPECT_EQ(logs[0].route_type, 0);
  EXPECT_EQ(logs[0].base_amount, "25500000");
  EXPECT_EQ(logs[0].block, 5u);
  EXPECT_EQ(logs[0].l1_tx_hash, kHash);
  // The largest uint128 still reads exactly.
  EXPECT_EQ(parseDepositLogs(Json::array({depositLog(std::string(32, 'f'))}))[0].base_amount,
            "340282366920938463463374607431768211455");

  // Five logs, each spoiled in one way, so an empty result shows that each rule rejects by itself
  // and that a bad log does not throw.
  Json removed = depositLog("1");
  removed["removed"] = true;
  Json other_topic = depositLog("1");
  other_topic["topics"][0] = "0x" + std::string(64, '0');
  Json wide_amount = depositLog("1" + std::string(32, '0'));  // 129 bits
  Json short_data = depositLog("1");
  // 100 characters are the prefix and 98 digits, which ends the data inside its second word.
  short_data["data"] = short_data["data"].get<std::string>().substr(0, 100);
  Json bad_hash = depositLog("1", 3, 0, "0x1234");
  EXPECT_TRUE(parseDepositLogs(Json::array({removed, other_topic, wide_amount, short_data, bad_hash})).empty());
  EXPECT_TRUE(parseDepositLogs(Json::object()).empty());
}

// The callbacks capture this, so a Fixture must not be copied or moved. deposits comes last
// because members are initialised in declaration order and it is given the accounts and writes to
// both vectors.
struct Fixture {
  Accounts accounts{100'000'000'000};
  std::vector<TxRecord> pushed;
  std::vector<int64_t> changed;
  L1Deposits deposits{options(), accounts, [this](const TxRecord& r) { pushed.push_back(r); },
                      [this](int64_t a) { changed.push_back(a); }};
};

TEST(L1Deposits, SeenDepositIsPendingThenCreditsTheRoutesPool) {
  for (int route : {0, 1}) {
    Fixture f;
    const auto log = parseDepositLogs(Json::array({depositLog("1851960", 3, route)}))[0];
    // The first sighting returns the new record; a repeat of the same log returns null, so callers
    // must check before they dereference.
    const TxRecord* r = f.deposits.seen(log, 1'000);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->status, kTxPending);
    EXPECT_EQ(f.deposits.seen(log, 1'001), nullptr) << "a log seen twice is credited once";
    Account& a = f.accounts.mainOf(kWallet, 0);
    // Balances are read before execute, because the account already holds its starting USDC and
    // the checks look at the difference.
    const int64_t collateral = a.collateral, spot = a.spot_usdc;
    f.deposits.execute(log.l1_tx_hash, log.log_index, 2'000);
    // The second execute must do nothing: the difference stays one deposit, executed_at stays
    // 2,000, and no third record or second account change is reported.
    f.deposits.execute(log.l1_tx_hash, log.log_index, 3'000);
    EXPECT_EQ(a.collateral - collateral, route == 0 ? 25'500'000 : 0);
    EXPECT_EQ(a.spot_usdc - spot, route == 1 ? 25'500'000 : 0);
    ASSERT_EQ(f.pushed.size(), 2u);
    EXPECT_EQ(f.pushed[1].status, kTxExecuted);
    EXPECT_EQ(f.pushed[1].executed_at, 2'000);
    EXPECT_EQ(f.changed, std::vector<int64_t>{a.index});
  }
}

TEST(L1Deposits, EveryDepositOfOneTransactionIsCreditedUnderARecordOfItsOwn) {
  Fixture f;
  // 10 and 20 USDC in one transaction, as two logs.
  const auto logs =
      parseDepositLogs(Json::array({depositLog("989680", 3, 0, kHash, 2), depositLog("1312d00", 3, 0, kHash, 3)}));
  // 0x989680 is 10,000,000 and 0x1312d00 is 20,000,000. The logs share a hash and differ in log
  // index, 2 and 3, so the hash alone cannot tell them apart.
  ASSERT_EQ(logs.size(), 2u);
  Account& a = f.accounts.mainOf(kWallet, 0);
  const int64_t before = a.collateral;
  const TxRecord* first = f.deposits.seen(logs[0], 1'000);
  // The first pointer is still read after this call, so adding a record must not move the ones
  // already stored.
  const TxRecord* second = f.deposits.seen(logs[1], 1'000);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->hash, kHash);
  EXPECT_NE(second->hash, first->hash);
  EXPECT_EQ(f.deposits.seen(logs[1], 1'001), nullptr);
  for (const auto& log : logs) f.deposits.execute(log.l1_tx_hash, log.log_index, 2'000);
  EXPECT_EQ(a.collateral - before, 30'000'000);
  EXPECT_EQ(f.deposits.byL1Hash(kHash)->hash, kHash) << "the transaction answers as its first deposit";
  EXPECT_EQ(f.deposits.byLog(kHash, 3)->status, kTxExecuted);
}

TEST(L1Deposits, OtherAssetsFailWithAnExecutionError) {
  Fixture f;
  const auto log = parseDepositLogs(Json::array({depositLog("de0b6b3a7640000", 1, 1)}))[0];
  // The log is accepted as pending although its asset is 1; the failure comes at execute and is
  // carried in the record instead of being thrown.
  f.deposits.seen(log, 1'000);
  f.deposits.execute(log.l1_tx_hash, log.log_index, 2'000);
  EXPECT_EQ(f.pushed.back().status, kTxFailed);
  EXPECT_NE(f.pushed.back().event_info.find("\"ae\""), std::string::npos);
}

TEST(L1Deposits, RewritesTheLayer1Answers) {
  Fixture f;
  Params q;
  q.add("hash", kHash);
  const RestAnswer not_found = errorAnswer(400, kTransactionNotFound, "transaction not found");

  // Works on a copy, since rewrite changes the answer it is given and the untouched one is needed
  // again below.
  RestAnswer a = not_found;
  f.deposits.rewrite("/api/v1/txFromL1TxHash", q, a);
  EXPECT_EQ(a.status, 400) << "unknown until the log is seen";

  f.deposits.seen(parseDepositLogs(Json::array({depositLog("10")}))[0], 1'000);
  a = not_found;
  f.deposits.rewrite("/api/v1/txFromL1TxHash", q, a);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(Json::parse(a.body)["status"], kTxPending);

  for (RestAnswer scripted : {RestAnswer{429, R"({"code":23000,"message":"too many requests"})"},
                              RestAnswer{400, R"({"code": 21500, "message": "transaction not found"})"}}) {
    // The second answer has the same message as not_found but other spacing, so comparing the
    // bodies as text shows that it is left alone byte for byte.
    const std::string body = scripted.body;
    f.deposits.rewrite("/api/v1/txFromL1TxHash", q, scripted);
    EXPECT_EQ(scripted.body, body) << "a scripted fault stays";
  }

  RestAnswer info{200, R"({"code":200,"contract_addresses":[]})"};
  f.deposits.rewrite("/api/v1/layer1BasicInfo", Params{}, info);
  const Json body = Json::parse(info.body);
  // The list starts empty, and rewrite fills it with the deposit contract first and the USDC token
  // second.
  EXPECT_EQ(body["contract_addresses"][0]["address"], options().contract);
  EXPECT_EQ(body["contract_addresses"][1]["address"], options().usdc);

  RestAnswer assets{
      200, R"({"code":200,"asset_details":[{"asset_id":1,"l1_address":"0x0"},{"asset_id":3,"l1_address":"0x0"}]})"};
  f.deposits.rewrite("/api/v1/assetDetails", Params{}, assets);
  // Asset 3 gets the local token address while asset 1 keeps what it had.
  EXPECT_EQ(Json::parse(assets.body)["asset_details"][0]["l1_address"], "0x0");
  EXPECT_EQ(Json::parse(assets.body)["asset_details"][1]["l1_address"], options().usdc);
}

TEST(L1Watcher, CallToAChainThatIsNotThereFailsWithinItsTimeout) {
  EXPECT_FALSE(jsonRpcCall("http://127.0.0.1:1", "eth_blockNumber", Json::array(), 500));
  EXPECT_FALSE(jsonRpcCall("not a url", "eth_blockNumber", Json::array(), 500));
}

}  // namespace
}  // namespace qdx
