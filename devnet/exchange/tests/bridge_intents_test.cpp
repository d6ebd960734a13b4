// The bridge stand-in: intent addresses per deposit, the transfers that land on them, and the
// records the client lists.
#include <gtest/gtest.h>

#include "ethereum/bridge_intents.hpp"
#include "ethereum/l1_deposits.hpp"
#include "local_chain.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {
namespace {

constexpr const char* kOwner = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";
constexpr const char* kUsdc = "0x5fbdb2315678afecb367f032d93f642f64180aa3";
constexpr const char* kOtherToken = "0x9fe46736679d2d9a65f0992f2272de9f3c7fa6e0";

// 64 digits make a 32-byte hash, so c has to be a hex digit; different letters stand for different
// transactions.
std::string hashOf(char c) { return "0x" + std::string(64, c); }
// Event topics are 32 bytes wide, so the 20-byte address is padded on the left: 24 zeros and the
// 40 digits after "0x" make 64.
std::string topic(const std::string& address) { return "0x" + std::string(24, '0') + address.substr(2); }

// Builds a log as a node's JSON-RPC answer would carry it. amount_hex comes without "0x" and may
// have at most 64 digits, as it is padded to one 32-byte word. log_index is written in decimal
// digits behind "0x", so it must stay below 10 to keep its value.
Json transferLog(const std::string& to, const std::string& amount_hex, const std::string& token = kUsdc,
                 char hash = 'a', int log_index = 0) {
  return Json{{"address", token},
              {"topics", Json::array({kTransferTopic, topic(kOwner), topic(to)})},
              {"data", "0x" + std::string(64 - amount_hex.size(), '0') + amount_hex},
              {"blockNumber", "0x7"},
              {"transactionHash", hashOf(hash)},
              {"logIndex", "0x" + std::to_string(log_index)}};
}

// Goes through the real parser instead of filling in the struct, so the bridge tests work on what
// parsing yields. The amount is in millionths of a USDC: 25'500'000 becomes hex 1851960 and stands
// for 25.5. at(0) throws if the log was not recognised.
TokenTransferLog transfer(const std::string& to, int64_t micro, const std::string& token = kUsdc, char hash = 'a',
                          int log_index = 0) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(micro));
  auto logs = parseTransferLogs(Json::array({transferLog(to, hex, token, hash, log_index)}));
  EXPECT_EQ(logs.size(), 1u);
  return logs.at(0);
}

// The bridge in front of the exchange's deposit ledger, as the server joins them.
struct Fixture {
  explicit Fixture(std::vector<BridgeChain> chains = {}) : chains_(std::move(chains)) {}

  std::vector<BridgeChain> chains_;
  Accounts accounts{0};
  L1Deposits ledger{test::unreachableChain(), accounts, {}, {}};
  BridgeIntents bridge{kUsdc,
                       [this](const std::string& h, uint64_t log) -> std::optional<int> {
                         // A credit is looked up by transaction hash and log index together, since
                         // one transaction can hold several transfers. No record gives an empty
                         // result, which differs from a record that has not executed yet.
                         const TxRecord* r = ledger.byLog(h, log);
                         return r ? std::optional<int>(r->status) : std::nullopt;
                       },
                       chains_};

  // The credit the bridge handed to the ledger for this transfer, if it handed one.
  std::optional<DepositLog> seen(const TokenTransferLog& t, int64_t now, const std::string& chain = kMainChainId) {
    std::optional<DepositLog> handed;
    bridge.transferSeen(t, chain, now, [&](const DepositLog& credit) {
      handed = credit;
      return ledger.seen(credit, now) != nullptr;
    });
    return handed;
  }
  int64_t usdcOf(const std::string& owner) { return accounts.mainOf(owner, 0).collateral; }

  RestAnswer create(const std::string& chain, const std::string& from = kOwner, const std::string& amount = "0",
                    int64_t now = 1'000'000) {
    Params p;
    p.add("chain_id", chain);
    p.add("from_addr", from);
    p.add("amount", amount);
    p.add("is_external_deposit", "true");
    return *bridge.answer("createIntentAddress", p, now);
  }
  std::string intent(const std::string& chain = "42161") { return Json::parse(create(chain).body)["intent_address"]; }
  // The time is a parameter because a listing depends on it: unused intents disappear from it with
  // age.
  Json records(int64_t now = 1'000'000) {
    Params p;
    p.add("l1_address", kOwner);
    return Json::parse(bridge.answer("bridges", p, now)->body)["bridges"];
  }
};

TEST(BridgeIntents, DecodesTokenTransfersAndSkipsOtherLogs) {
  const std::string to = "0x" + std::string(40, 'b');
  auto logs = parseTransferLogs(Json::array({transferLog(to, "1851960")}));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].token, kUsdc);
  EXPECT_EQ(logs[0].from, kOwner);
  EXPECT_EQ(logs[0].to, to);
  EXPECT_EQ(logs[0].amount, "25500000");
  EXPECT_EQ(logs[0].block, 7u);

  Json nft = transferLog(to, "1");  // the value is a fourth topic
  nft["topics"].push_back(topic(to));
  Json other_event = transferLog(to, "1");
  other_event["topics"][0] = hashOf('0');
  // The address should fill the low 20 bytes of the topic; here the 12 bytes above it are not
  // zero, so the topic is not an address.
  Json dirty_topic = transferLog(to, "1");
  dirty_topic["topics"][2] = "0x" + std::string(64, 'f');
  Json removed = transferLog(to, "1");
  removed["removed"] = true;
  // All five are passed together, so an empty result shows that each was skipped. The last has an
  // amount of 33 hex digits, 132 bits, which is too wide to be taken.
  EXPECT_TRUE(
      parseTransferLogs(Json::array({nft, other_event, dirty_topic, removed, transferLog(to, std::string(33, 'f'))}))
          .empty());
}

TEST(BridgeIntents, CreatesAFreshWaitingIntentPerRequest) {
  Fixture f;
  const std::string first = f.intent("42161");
  const std::string second = f.intent("42161");
  EXPECT_TRUE(isL1Address(first));
  EXPECT_NE(first, second);
  const Json list = f.records();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["intent_address"], second) << "newest first";
  EXPECT_EQ(list[0]["status"], "pending");
  EXPECT_EQ(list[0]["amount"], "0");
  EXPECT_EQ(list[0]["source"], "Arbitrum One");
  EXPECT_EQ(list[0]["source_chain_id"], "42161");
  EXPECT_EQ(list[0]["is_external_deposit"], true);
  // Times go in as milliseconds and come out as seconds: 1'000'000 becomes 1'000.
  EXPECT_EQ(list[0]["created_at"], 1'000);

  // Ethereum deposits go through the contract; junk is refused.
  for (auto [chain, from, amount] :
       {std::tuple{"1", kOwner, "0"}, std::tuple{"42161", "0x12", "0"}, std::tuple{"8453", kOwner, "1.5"}})
    EXPECT_EQ(f.create(chain, from, amount).status, 400) << chain << " " << from << " " << amount;
  // The refused requests have left no intents behind.
  EXPECT_EQ(f.records().size(), 2u);
}

TEST(BridgeIntents, CreditsTheFirstUsdcTransferOnceThenFollowsTheLedger) {
  Fixture f;
  const std::string address = f.intent("8453");
  const auto credit = f.seen(transfer(address, 25'500'000), 1'005'000);
  ASSERT_TRUE(credit);
  EXPECT_EQ(credit->to_address, kOwner) << "the intent's owner is credited, not the sender";
  EXPECT_EQ(credit->asset_index, kUsdcAssetIndex);
  EXPECT_EQ(credit->route_type, 0);
  EXPECT_EQ(credit->base_amount, "25500000");
  EXPECT_EQ(credit->l1_tx_hash, hashOf('a'));

  // The two refusals have different causes to rule out: the same hash and index arriving again,
  // and a new transaction paying an intent that has already had its deposit.
  EXPECT_FALSE(f.seen(transfer(address, 25'500'000), 1'006'000)) << "the same log seen again";
  EXPECT_FALSE(f.seen(transfer(address, 9'000'000, kUsdc, 'c'), 1'006'000)) << "an intent serves one deposit";

  EXPECT_EQ(f.records()[0]["status"], "bridging");
  f.ledger.execute(hashOf('a'), 0, 1'007'000);
  EXPECT_EQ(f.usdcOf(kOwner), 25'500'000);
  const Json done = f.records()[0];
  EXPECT_EQ(done["status"], "completed");
  EXPECT_EQ(done["amount"], "25.5");
  // The second in which the transfer was seen, 1'005'000 ms, not that of the ledger's execution at
  // 1'007'000. The status, by contrast, follows the ledger.
  EXPECT_EQ(done["updated_at"], 1'005);
  EXPECT_EQ(done["fast_bridge_tx_hash"], hashOf('a'));
}

TEST(BridgeIntents, TwoIntentsPaidInOneTransactionAreEachCreditedAndCompleteOnTheirOwnCredit) {
  Fixture f;
  const std::string first = f.intent("8453"), second = f.intent("42161");
  // Both transfers share a hash and differ in log index, 3 and 4, so a lookup by hash alone would
  // mix them up.
  ASSERT_TRUE(f.seen(transfer(first, 10'000'000, kUsdc, 'e', 3), 1'001'000));
  ASSERT_TRUE(f.seen(transfer(second, 20'000'000, kUsdc, 'e', 4), 1'001'000));
  for (const Json& r : f.records()) EXPECT_EQ(r["status"], "bridging") << r;
  f.ledger.execute(hashOf('e'), 3, 1'002'000);
  EXPECT_EQ(f.usdcOf(kOwner), 10'000'000);
  // Finds the record by its address, since the list puts the newest first and positions would not
  // follow the order of creation.
  auto statusOf = [&](const std::string& intent) {
    for (const Json& r : f.records())
      if (r["intent_address"] == intent) return r["status"].get<std::string>();
    return std::string();
  };
  EXPECT_EQ(statusOf(first), "completed");
  EXPECT_EQ(statusOf(second), "bridging") << "the second credit has not executed yet";
  f.ledger.execute(hashOf('e'), 4, 1'002'000);
  EXPECT_EQ(f.usdcOf(kOwner), 30'000'000);
  EXPECT_EQ(statusOf(second), "completed");
}

TEST(BridgeIntents, AnIntentWhoseCreditTheLedgerRefusesIsNotReadAsCredited) {
  Fixture f;
  const std::string address = f.intent();
  // The ledger already holds this log (a contract deposit of the same hash and index).
  DepositLog taken;
  taken.l1_tx_hash = hashOf('f');
  taken.to_address = "0x" + std::string(40, '9');
  taken.asset_index = kUsdcAssetIndex;
  taken.base_amount = "1";
  taken.log_index = 0;
  // Same hash and index 0 as the transfer below, but a different recipient, so the ledger's place
  // for that log is occupied before the bridge arrives.
  ASSERT_TRUE(f.ledger.seen(taken, 1'000'000));
  // The result is left unused: seen() reports a credit that was handed over even if the ledger
  // refused it.
  f.seen(transfer(address, 8'000'000, kUsdc, 'f'), 1'001'000);
  f.ledger.execute(hashOf('f'), 0, 1'002'000);
  EXPECT_EQ(f.usdcOf(kOwner), 0);
  // The log's record has executed by now, but for another recipient. Reading the status by hash
  // and index alone would show this intent as completed although its owner received nothing.
  EXPECT_NE(f.records()[0]["status"], "completed") << f.records()[0];
}

TEST(BridgeIntents, IgnoresUnknownAddressesOtherTokensAndAmountsBelowTheMinimum) {
  Fixture f;
  const std::string address = f.intent();
  EXPECT_FALSE(f.seen(transfer("0x" + std::string(40, 'd'), 10'000'000), 1'001'000)) << "unknown address";
  EXPECT_FALSE(f.seen(transfer(address, 10'000'000, kOtherToken), 1'001'000)) << "wrong token";
  EXPECT_EQ(f.records()[0]["status"], "pending");
  EXPECT_EQ(f.records()[0]["amount"], "0") << "the wrong token left the intent waiting";

  EXPECT_FALSE(f.seen(transfer(address, 3'000'000), 1'002'000)) << "below 5 USDC";
  const Json small = f.records()[0];
  // A deposit that is too small is noted with its amount, 3, but does not move the intent on; the
  // wrong token above left even the amount at 0.
  EXPECT_EQ(small["status"], "pending");
  EXPECT_EQ(small["amount"], "3");
}

TEST(BridgeIntents, ASourceChainOfItsOwnCreditsOnlyItsOwnUsdcSentThere) {
  constexpr const char* kBaseUsdc = "0x833589fcd6edb6e08f4c7c32d4f71b54bda02913";
  // Chain 8453 gets a source and a USDC address of its own, while 42161 is not configured and is
  // therefore still served by the main chain.
  Fixture f({{"8453", "http://127.0.0.1:1", kBaseUsdc}});
  const std::string base = f.intent("8453"), arbitrum = f.intent("42161");
  EXPECT_FALSE(f.seen(transfer(base, 10'000'000), 1'001'000)) << "the main chain's USDC to a Base intent";
  EXPECT_FALSE(f.seen(transfer(base, 10'000'000, kUsdc, 'b'), 1'001'000, "8453")) << "the main chain's token on Base";
  EXPECT_FALSE(f.seen(transfer(arbitrum, 10'000'000, kBaseUsdc, 'c'), 1'001'000, "8453"))
      << "Arbitrum's deposit does not arrive on Base";
  // That this succeeds also shows that the refused transfers did not use up the intent. Each
  // transfer has its own hash, so no refusal here can be put down to a repeated log.
  ASSERT_TRUE(f.seen(transfer(base, 10'000'000, kBaseUsdc, 'd'), 1'002'000, "8453"));
  EXPECT_TRUE(f.seen(transfer(arbitrum, 7'000'000, kUsdc, 'e'), 1'002'000)) << "the main chain still plays Arbitrum";
  EXPECT_FALSE(f.seen(transfer(base, 10'000'000, kBaseUsdc, 'f'), 1'003'000, "8453")) << "one deposit per intent";
}

TEST(BridgeIntents, AnIntentThatReceivedNothingIsDroppedAfterTenMinutes) {
  Fixture f;
  const std::string used = f.intent();
  f.intent();
  ASSERT_TRUE(f.seen(transfer(used, 5'000'000), 1'000'000));
  // The limit is inclusive: at exactly the lifetime both intents are still listed, and one
  // millisecond later the unused one is gone. The other stays because its deposit, exactly the
  // minimum of 5 USDC, was accepted.
  EXPECT_EQ(f.records(1'000'000 + BridgeIntents::kUnusedLifetimeMs).size(), 2u);
  const Json later = f.records(1'000'001 + BridgeIntents::kUnusedLifetimeMs);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0]["intent_address"], used);
}

TEST(BridgeIntents, AnswersTheSpeedQueryAndRefusesABadAddress) {
  Fixture f;
  Params good, bad;
  good.add("l1_address", kOwner);
  bad.add("l1_address", "nope");
  EXPECT_EQ(Json::parse(f.bridge.answer("bridgesIsNextBridgeFast", good, 0)->body)["is_next_bridge_fast"], true);
  EXPECT_EQ(f.bridge.answer("bridges", bad, 0)->status, 400);
}

}  // namespace
}  // namespace qdx
