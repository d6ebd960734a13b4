// The operations wallets queue on the main contract: their `NewPriorityRequest` logs decoded,
// and each carried out once for the account's owner, never for anyone else.
#include <gtest/gtest.h>

#include "ethereum/priority_requests.hpp"
#include "ledgers/pool_ledger.hpp"
#include "order_request.hpp"
#include "tx/wallet_signature.hpp"

namespace qdx {
namespace {

namespace tx = quorlin::tx;
// Milliseconds; the log's own timestamp is written in seconds.
constexpr int64_t kNow = 1'765'000'000'000;
// In lower case, because the decoded sender is compared with it as text.
constexpr const char* kOwner = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";
constexpr const char* kStranger = "0x2b5ad5c4795c026514f8317c7a215e218dccd6cf";

// One ABI word: 32 bytes as 64 hex digits, padded with zeros on the left. 100 becomes 62 zeros and
// "64". The buffer holds the 16 digits of the largest uint64_t and the terminator.
std::string word(uint64_t v) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(v));
  return std::string(64 - std::strlen(hex), '0') + hex;
}
// Drops the "0x" and pads the 40 address digits with 24 zeros to a full word.
std::string addressWord(const std::string& a) { return std::string(24, '0') + a.substr(2); }

// A `NewPriorityRequest` log of `sender` queuing `pubdata` (ABI words) of `kind`.
Json requestLog(const std::string& sender, int kind, const std::string& pubdata, uint64_t serial = 0,
                int log_index = 0) {
  // The event's five parameters take one word each, and the dynamic bytes follow them. Their word
  // holds the offset 0xa0, which is 5 × 32 bytes, where the length and then the content are found.
  // The length counts bytes, hence half the hex digits.
  const std::string data = "0x" + addressWord(sender) + word(serial) + word(uint64_t(kind)) + word(0xa0) +
                           word(kNow / 1000) + word(pubdata.size() / 2) + pubdata;
  // The log index should stay between 0 and 9: it is the last digit of the 64-digit transaction
  // hash, and its decimal form doubles as hex. Logs meant to be distinct need different indexes.
  return Json{{"address", "0xe7f1725e7734ce288f8367e1bb143e90bb3f0512"},
              {"topics", Json::array({kPriorityRequestTopic})},
              {"data", data},
              {"blockNumber", "0x9"},
              {"transactionHash", "0x" + std::string(63, 'c') + std::to_string(log_index)},
              {"logIndex", "0x" + std::to_string(log_index)}};
}

// Decodes a single log. If it is skipped, the failure is recorded and an empty request returned,
// so the caller does not read past the end of the list.
PriorityRequest decoded(const Json& log) {
  const auto all = parsePriorityRequests(Json::array({log}));
  EXPECT_EQ(all.size(), 1u) << log.dump();
  return all.empty() ? PriorityRequest{} : all[0];
}

// The ledgers wired together without a server. The members refer to one another, so each has to be
// declared after those it is built from; the pools are opened last, once everything exists.
struct Rollup {
  Accounts accounts{1'000'000'000, 0};
  MarketData markets{1};
  Trading trading{accounts, markets};
  // The delay of a secure withdrawal in milliseconds, which the test below waits out.
  Withdrawals withdrawals{3'000};
  TransferLedger transfers{accounts, trading, withdrawals, trading};
  PoolLedger pools{accounts, trading, transfers};
  PriorityRequests requests{accounts, transfers, pools};
  int64_t owner = accounts.mainOf(kOwner, kNow).index;
  Rollup() { pools.open(kNow); }
};

// The signature lists the parameter types alone, without names or spaces. Changing a type or their
// order changes the hash, and logs would no longer match the topic.
TEST(PriorityRequests, TopicIsTheEventSignatureHash) {
  const std::string signature = "NewPriorityRequest(address,uint64,uint8,bytes,uint64)";
  EXPECT_EQ("0x" + hexOf(keccak256({reinterpret_cast<const uint8_t*>(signature.data()), signature.size()})),
            kPriorityRequestTopic);
}

TEST(PriorityRequests, DecodesEveryKindAndSkipsMalformedOnes) {
  // Each kind lays out its own words after the account. Kind 2 carries asset, route and amount,
  // here 40 USDC.
  const PriorityRequest w = decoded(requestLog(kOwner, 2, word(100) + word(3) + word(1) + word(40'000'000), 7));
  EXPECT_EQ(w.sender, kOwner);
  EXPECT_EQ(w.serial, 7u);
  EXPECT_EQ(w.kind, 2);
  EXPECT_EQ(w.account, 100);
  EXPECT_EQ(w.asset, 3);
  EXPECT_EQ(w.route, 1);
  EXPECT_EQ(w.amount, 40'000'000u);
  const PriorityRequest o =
      decoded(requestLog(kOwner, 4, word(100) + word(0) + word(50) + word(300'000) + word(1) + word(1)));
  EXPECT_EQ(o.market, 0);
  EXPECT_EQ(o.base_amount, 50);
  EXPECT_EQ(o.price, 300'000u);
  EXPECT_EQ(o.is_ask, 1);
  const PriorityRequest b = decoded(requestLog(kOwner, 6, word(100) + word(281474976710654) + word(25)));
  EXPECT_EQ(b.pool, 281474976710654);
  EXPECT_EQ(b.amount, 25u);
  // The key as dynamic bytes: offset, length 40, two words.
  const PriorityRequest k = decoded(
      requestLog(kOwner, 3, word(100) + word(5) + word(0x60) + word(40) + std::string(80, 'a') + std::string(48, '0')));
  EXPECT_EQ(k.api_key_index, 5);
  // The first and last of the 40 key bytes are checked; the 48 zeros after them only fill up the
  // second word.
  EXPECT_EQ(k.public_key[0], 0xaa);
  EXPECT_EQ(k.public_key[39], 0xaa);

  const Json wide = requestLog(kOwner, 2, word(100) + word(3) + word(1) + std::string(64, 'f'));  // past uint64
  // Its content is a good request of kind 5, so the topic alone has to rule it out.
  Json other_topic = requestLog(kOwner, 5, word(100));
  other_topic["topics"][0] = "0x" + std::string(64, '0');
  // Two words where this kind needs four. The key after it states 39 bytes instead of 40, although
  // enough data follows. Each of the four is skipped without an exception.
  const Json short_pubdata = requestLog(kOwner, 2, word(100) + word(3));
  const Json short_key = requestLog(kOwner, 3, word(100) + word(5) + word(0x60) + word(39) + std::string(128, 'a'));
  EXPECT_TRUE(parsePriorityRequests(Json::array({wide, other_topic, short_pubdata, short_key})).empty());
}

TEST(PriorityRequests, AForcedWithdrawalIsTakenOnceForTheOwnerBeyondTheRollupsOwnLimit) {
  Rollup r;
  // The rollup's own limit is used up: three secure withdrawals in the window.
  for (int i = 0; i < 3; ++i) r.withdrawals.addSecure(r.owner, kOwner, 3, 0, 1, "h", kNow);
  ASSERT_TRUE(r.withdrawals.tooMany(r.owner, kNow));
  const int64_t before = r.accounts.byIndex(r.owner)->collateral;
  const std::string pubdata = word(uint64_t(r.owner)) + word(3) + word(0) + word(40'000'000);

  // The stranger's log names the owner's account in its content. It is the sender that counts, so
  // it is answered with a refusal and moves nothing.
  const auto refused = r.requests.seen(decoded(requestLog(kStranger, 2, pubdata, 1, 1)), kNow);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->executed) << "another wallet queued it";
  EXPECT_EQ(r.accounts.byIndex(r.owner)->collateral, before);

  const PriorityRequest mine = decoded(requestLog(kOwner, 2, pubdata, 2, 2));
  const auto taken = r.requests.seen(mine, kNow);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->executed) << (taken->refusal ? taken->refusal->message : "");
  // Empty, which is different from a refusal: a request acted on or refused gives a result, while
  // a repeated log gives none.
  EXPECT_FALSE(r.requests.seen(mine, kNow)) << "a log is carried out once";
  EXPECT_EQ(r.accounts.byIndex(r.owner)->collateral, before - 40'000'000);
  // Newest first: the three small withdrawals made earlier come after this one.
  const auto listed = r.withdrawals.of(r.owner, true);
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0]->amount, 40'000'000);
  EXPECT_EQ(listed[0]->owner, kOwner) << "paid to the owner's address on the chain";
  // Due after the delay, as any secure withdrawal, and then claimable.
  const auto due = r.withdrawals.takeDue(kNow + 3'000);
  ASSERT_FALSE(due.empty());
  // The due list runs the other way, oldest first, so the forced withdrawal is at its back.
  r.transfers.settleWithdrawal(due.back().id, true, "0x01");
  EXPECT_EQ(r.withdrawals.of(r.owner, false)[0]->status, "claimable");
  // More than the account holds takes nothing.
  const auto too_much = r.requests.seen(
      decoded(requestLog(kOwner, 2, word(uint64_t(r.owner)) + word(3) + word(0) + word(before), 3, 3)), kNow);
  // The amount is the balance from before the 40 USDC left, so it is 40 USDC more than the account
  // still holds.
  EXPECT_FALSE(too_much->executed);
}

TEST(PriorityRequests, CancelAllOrdersAndKeyChangesActForTheOwner) {
  Rollup r;
  // A bid that rests in the book. Time in force 1 matters: with 0 the order would be
  // immediate-or-cancel and leave nothing to cancel.
  tx::L2CreateOrderTxInfo bid;
  bid.AccountIndex = r.owner;
  bid.Order = test::orderRequest(0, false, 100, 100'000, 0, 1, kNow);
  ASSERT_TRUE(std::holds_alternative<Json>(r.trading.execute(bid, "o", kNow)));
  ASSERT_EQ(r.trading.ordersOf(r.owner, true).size(), 1u);
  // Kind 5 carries nothing but the account.
  EXPECT_TRUE(r.requests.seen(decoded(requestLog(kOwner, 5, word(uint64_t(r.owner)), 1, 1)), kNow)->executed);
  EXPECT_TRUE(r.trading.ordersOf(r.owner, true).empty());

  const std::string key = std::string(80, 'b') + std::string(48, '0');
  EXPECT_FALSE(r.requests
                   .seen(decoded(requestLog(kStranger, 3,
                                            word(uint64_t(r.owner)) + word(6) + word(0x60) + word(40) + key, 2, 2)),
                         kNow)
                   ->executed);
  // Checked before the owner's own request, which fills the same slot and would hide a key set by
  // the stranger.
  EXPECT_EQ(r.accounts.byIndex(r.owner)->key(6), nullptr);
  EXPECT_TRUE(
      r.requests
          .seen(decoded(requestLog(kOwner, 3, word(uint64_t(r.owner)) + word(6) + word(0x60) + word(40) + key, 3, 3)),
                kNow)
          ->executed);
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(r.accounts.byIndex(r.owner)->key(6), nullptr);
  EXPECT_EQ(r.accounts.byIndex(r.owner)->key(6)->public_key[0], 0xbb);
}

}  // namespace
}  // namespace qdx
