// Transfers between accounts and withdrawals over sockets: balances move on both sides, fees
// and wallet approvals are checked, secure withdrawals wait out their delay before they can
// be claimed, and fast ones go through their own answer.
#include <gtest/gtest.h>

#include <thread>

#include "ethereum/l1_payouts.hpp"
#include "ledgers/transfer_ledger.hpp"
#include "local_chain.hpp"
#include "quorlin/signer/wallet/texts.hpp"
#include "signing_client.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
constexpr int64_t kNow = 1'765'000'000'000;
// One USDC in the integer units that transfers and withdrawals carry, at six decimals.
constexpr int64_t kUsdc = 1'000'000;

class Funds : public ::testing::Test {
 protected:
  // The lambda reads the clock while the server is being built, so the clock has to be declared
  // first. Each account starts with 1'000 USDC of collateral and 100 of spot, small enough to
  // follow in the sums below.
  Funds()
      : server([this] {
          ServerOptions o;
          o.clock = clock.clock();
          o.tick_ms = 20;
          o.starting_usdc = 1'000;
          o.starting_spot_usdc = 100;
          return o;
        }()),
        alice(server.port(), TestWallet(0xa1), 4, 1, kNow),
        bob(server.port(), TestWallet(0xb0), 4, 7, kNow) {}

  // A transfer from alice; `wallet` has her wallet approve it.
  tx::L2TransferTxInfo transfer(int64_t to, int64_t amount, int64_t fee, int from_route = 0, int to_route = 0) {
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = to;
    t.AssetIndex = 3;
    t.FromRouteType = uint8_t(from_route);
    t.ToRouteType = uint8_t(to_route);
    t.Amount = amount;
    t.USDCFee = fee;
    return t;
  }
  // The account, key slot and nonce are filled in before the wallet signs, because the approval
  // text is made from the transfer as it stands. The same nonce then goes to alice.sign, so both
  // signatures speak of one transaction. Passing a wallet other than hers gives an approval that
  // must be refused.
  std::string approved(tx::L2TransferTxInfo t, int64_t nonce, const TestWallet& wallet) {
    t.AccountIndex = alice.account();
    t.ApiKeyIndex = alice.slot();
    t.Nonce = nonce;
    t.L1Sig = wallet.sign(quorlin::wallet::GetL1SignatureBody(t, 304));
    return alice.sign(t, nonce, clock.now());
  }
  // Sends alice's signed transaction; the executed record's failure code, 0 on success.
  int run(int type, const std::string& info) {
    // The info was signed with the old nonce before this call began, so counting up here readies
    // the next one. This suits accepted transactions only, which use up their nonce even if they
    // fail in execution; a test that expects a refusal on arrival calls alice.send directly.
    ++nonce;
    const HttpResult sent = alice.send(type, info);
    EXPECT_EQ(sent.status, 200) << sent.body;
    const Json r = get(server.port(), "/api/v1/tx?by=hash&value=" + sent.json().value("tx_hash", "")).json();
    // Status 2 marks success. Anything else yields the code found in event_info, or -1 if there is
    // none, so a failure without a code cannot pass for the 0 of success.
    if (r.value("status", 0) == 2) return 0;
    return Json::parse(r.value("event_info", std::string("{}")), nullptr, false).value("code", -1);
  }
  Json account(int64_t index) {
    return get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(index)).json()["accounts"][0];
  }
  int64_t usdc(int64_t index, const char* field) {
    // Turns a decimal string back into integer units, rounding away the error of the double:
    // "110.000000" becomes 110'000'000.
    return int64_t(std::llround(std::stod(account(index)[field].get<std::string>()) * kUsdc));
  }
  // The history is private, so it is read with a token made from the manual clock's present time,
  // which keeps it current after a test has advanced the clock.
  Json withdrawals(const char* filter) {
    return httpRequest(
               server.port(), "GET",
               "/api/v1/withdraw/history?account_index=" + std::to_string(alice.account()) + "&filter=" + filter, {},
               {{"authorization", alice.token(clock.now() / 1000)}})
        .json();
  }

  // Declared ahead of the server, which takes its time from it, as the traders take their port
  // from the server.
  ManualClock clock{kNow};
  RunningServer server;
  Trader alice, bob;
  int64_t nonce = 1;
};

TEST_F(Funds, ATransferToAnotherWalletNeedsItsFeeAndTheWalletsApprovalAndMovesBothSides) {
  const int64_t fee = get(server.port(), "/api/v1/transferFeeInfo?account_index=" + std::to_string(alice.account()) +
                                             "&to_account_index=" + std::to_string(bob.account()))
                          .json()["transfer_fee_usdc"];
  ASSERT_EQ(fee, TransferLedger::kTransferFee);
  // Subscribing comes before the transfer, so the update checked at the end cannot be missed. The
  // first message on the socket is read and dropped.
  StreamClient stream(server.port());
  stream.next();
  stream.send(Json{{"type", "subscribe"},
                   {"channel", "account_all_assets/" + std::to_string(bob.account())},
                   {"auth", bob.token(kNow / 1000)}});
  ASSERT_TRUE(stream.nextOfType("subscribed/account_all_assets"));

  const int64_t a0 = usdc(alice.account(), "collateral"), b0 = usdc(bob.account(), "collateral");
  // The wallet's approval is checked as the transfer arrives: refused, it spends no nonce.
  const TestWallet stranger(0x5e);
  struct Refused {
    const char* what;
    std::string info;
  };
  // Both are signed with the same nonce, which works because neither refusal uses it up. They
  // bypass run(), which would count it as spent.
  for (const Refused& c :
       {Refused{"no wallet approval", alice.sign(transfer(bob.account(), 10 * kUsdc, fee), nonce, clock.now())},
        Refused{"another wallet's approval", approved(transfer(bob.account(), 10 * kUsdc, fee), nonce, stranger)}}) {
    const HttpResult r = alice.send(12, c.info);
    EXPECT_EQ(r.status, 400) << c.what;
    EXPECT_EQ(r.json()["code"], 21504) << c.what << ": " << r.body;
  }
  EXPECT_EQ(
      get(server.port(), "/api/v1/nextNonce?account_index=" + std::to_string(alice.account()) + "&api_key_index=4")
          .json()["nonce"],
      nonce);
  // The rest fail as they execute.
  struct Case {
    const char* what;
    tx::L2TransferTxInfo transfer;
    int code;
  };
  // These hold unsigned transfers, since every failure in execution spends a nonce: each is signed
  // in the loop below with the one then current. The second asks for exactly the collateral, which
  // only the fee on top makes too much.
  const Case failed[] = {
      {"no fee", transfer(bob.account(), 10 * kUsdc, 0), 21134},
      {"more than the collateral", transfer(bob.account(), a0, fee), 21301},
      {"an unknown account", transfer(999'999, kUsdc, fee), 21100},
      {"the fast-withdrawal account outside its answer", transfer(TransferLedger::kFastWithdrawIndex, kUsdc, fee),
       20001},
  };
  for (const Case& c : failed) EXPECT_EQ(run(12, approved(c.transfer, nonce, alice.wallet())), c.code) << c.what;
  EXPECT_EQ(usdc(alice.account(), "collateral"), a0) << "a refusal moves nothing";

  // Route 0 to route 1 takes the amount from alice's collateral and puts it in bob's spot balance.
  // His collateral therefore stays at b0 while his spot USDC goes from 100 to 110.
  ASSERT_EQ(run(12, approved(transfer(bob.account(), 10 * kUsdc, fee, 0, 1), nonce, alice.wallet())), 0);
  EXPECT_EQ(usdc(alice.account(), "collateral"), a0 - 10 * kUsdc - fee);
  // The fee account held nothing before, so this equality also shows that none of the failed
  // transfers was charged.
  EXPECT_EQ(usdc(Accounts::kFeeAccountIndex, "collateral"), fee) << "the fee goes to the fee account";
  EXPECT_EQ(usdc(bob.account(), "collateral"), b0);
  EXPECT_EQ(account(bob.account())["assets"][0].value("balance", std::string()), "110.000000")
      << account(bob.account()).dump();
  EXPECT_TRUE(stream.nextOfType("update/account_all_assets")) << "the receiver's channel hears of it";
}

TEST_F(Funds, OwnSubAccountsTakeTransfersWithoutFeeOrApproval) {
  tx::L2CreateSubAccountTxInfo create;
  // Counted by hand, because this send does not go through run(): the literal 1 below is the nonce
  // it uses, and the next transaction takes 2.
  ++nonce;
  const HttpResult made = alice.send(9, alice.sign(create, 1, clock.now()));
  ASSERT_EQ(made.status, 200) << made.body;
  const Json r = get(server.port(), "/api/v1/tx?by=hash&value=" + made.json().value("tx_hash", "")).json();
  // The executed record carries the new account's index under "a", and the transfers need it as
  // their destination.
  const int64_t sub = Json::parse(r["event_info"].get<std::string>())["a"];
  EXPECT_EQ(get(server.port(), "/api/v1/transferFeeInfo?account_index=" + std::to_string(alice.account()) +
                                   "&to_account_index=" + std::to_string(sub))
                .json()["transfer_fee_usdc"],
            0);
  // The fee has to match what is quoted, not merely cover it: paying one where none is due gives
  // the same code as leaving out a fee that is.
  EXPECT_EQ(run(12, alice.sign(transfer(sub, 25 * kUsdc, TransferLedger::kTransferFee), nonce, clock.now())), 21134);
  // Signed by the API key alone, with no wallet approval. It leaves alice's spot balance and
  // becomes the sub-account's first collateral, so that ends at exactly 25 USDC.
  ASSERT_EQ(run(12, alice.sign(transfer(sub, 25 * kUsdc, 0, 1, 0), nonce, clock.now())), 0);
  EXPECT_EQ(usdc(sub, "collateral"), 25 * kUsdc);
}

TEST_F(Funds, ASecureWithdrawalIsPendingUntilItsDelayEndsAndTheFourthInTwoHoursIsRefused) {
  EXPECT_EQ(get(server.port(), "/api/v1/withdrawalDelay").json()["seconds"], 3);
  const int64_t c0 = usdc(alice.account(), "collateral");
  // Route 0 draws on the collateral and route 1 on spot. It returns run()'s failure code, so 0
  // means the withdrawal was taken.
  auto withdraw = [&](int64_t amount, int route = 0) {
    tx::L2WithdrawTxInfo w;
    w.AssetIndex = 3;
    w.RouteType = uint8_t(route);
    w.Amount = uint64_t(amount);
    return run(13, alice.sign(w, nonce, clock.now()));
  };
  // One unit more than the collateral is refused. It neither appears in the pending list below nor
  // counts toward the limit of three.
  EXPECT_EQ(withdraw(c0 + 1), 21301);
  ASSERT_EQ(withdraw(40 * kUsdc), 0);
  EXPECT_EQ(usdc(alice.account(), "collateral"), c0 - 40 * kUsdc);
  Json pending = withdrawals("pending");
  ASSERT_EQ(pending["withdraws"].size(), 1u) << pending.dump();
  EXPECT_EQ(pending["withdraws"][0]["amount"], "40.000000");
  EXPECT_EQ(pending["withdraws"][0]["status"], "pending");

  // Without a local chain the due withdrawal is simply claimable.
  clock.advance(3'000);
  // The manual clock makes the withdrawal due at once, but the server acts on it at a tick of its
  // own, so the test polls in real time for up to 100 * 20 ms = 2 s.
  for (int i = 0; i < 100 && !withdrawals("pending")["withdraws"].empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(withdrawals("pending")["withdraws"].empty());
  EXPECT_EQ(withdrawals("all")["withdraws"][0]["status"], "claimable");

  // With the 40 USDC from before, these make three withdrawals inside the window. Spot and
  // collateral share the count, so the next one is refused though the money is there.
  ASSERT_EQ(withdraw(kUsdc, 1), 0);  // from spot
  ASSERT_EQ(withdraw(kUsdc), 0);
  EXPECT_EQ(withdraw(kUsdc), kTooManyL2Withdrawals);
  // A whole window after the latest withdrawal, all three have dropped out of the count.
  clock.advance(kSecureWithdrawalWindowMs);
  EXPECT_EQ(withdraw(kUsdc), 0) << "the window moves on";
}

// Sets up its own server instead of using the fixture, because the chain has to be in the options
// before the server starts. The amount leaves the account on acceptance and returns only once the
// credit has failed.
TEST(FundsOnAChainThatRefuses, AWithdrawalTheChainDoesNotCreditFailsAndGivesItsAmountBack) {
  ManualClock clock{kNow};
  ServerOptions o;
  o.clock = clock.clock();
  o.tick_ms = 20;
  // A chain that never answers: every credit of a due withdrawal fails.
  o.l1 = unreachableChain();
  RunningServer server(o);
  Trader alice(server.port(), TestWallet(0xa1), 4, 1, kNow);
  auto collateral = [&] {
    const Json a = get(server.port(), "/api/v1/account?by=index&value=" + std::to_string(alice.account())).json();
    return a["accounts"][0]["collateral"].get<std::string>();
  };
  const std::string before = collateral();
  tx::L2WithdrawTxInfo w;
  w.AssetIndex = 3;
  w.Amount = uint64_t(40 * kUsdc);
  const HttpResult sent = alice.send(13, alice.sign(w, 1, clock.now()));
  ASSERT_EQ(sent.status, 200) << sent.body;
  // The amount is already taken while the withdrawal waits, which is what makes the equal balance
  // at the end proof of a return.
  EXPECT_NE(collateral(), before);
  clock.advance(3'000);
  const std::string token = alice.token(clock.now() / 1000);
  Json list;
  // The failure is reached in the server's own time, so this polls for up to 200 * 25 ms = 5 s and
  // leaves early once it shows. If it never does, the checks below report the last list read.
  for (int i = 0; i < 200; ++i) {
    list =
        httpRequest(server.port(), "GET", "/api/v1/withdraw/history?account_index=" + std::to_string(alice.account()),
                    {}, {{"authorization", token}})
            .json()["withdraws"];
    if (!list.empty() && list[0]["status"] == "failed") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0]["status"], "failed");
  EXPECT_EQ(collateral(), before) << "the failed withdrawal's amount is back";
}

TEST_F(Funds, AFastWithdrawalGoesThroughItsAnswerWithItsPayoutAddressInTheMemo) {
  const Json info =
      get(server.port(), "/api/v1/fastwithdraw/info?account_index=" + std::to_string(alice.account())).json();
  ASSERT_EQ(info["to_account_index"], TransferLedger::kFastWithdrawIndex);
  const std::string to = "0x00000000000000000000000000000000000000c0";
  // Signs with the current nonce but does not count it up: a request refused on arrival spends
  // none, so the next can use it again. A caller whose transfer is accepted has to advance it.
  auto send = [&](const std::string& address, std::array<uint8_t, 32> memo) {
    tx::L2TransferTxInfo t = transfer(TransferLedger::kFastWithdrawIndex, 9 * kUsdc, TransferLedger::kTransferFee);
    t.Memo = memo;
    return post(server.port(), "/api/v1/fastwithdraw",
                formEncode({{"tx_info", approved(t, nonce, alice.wallet())}, {"to_address", address}}));
  };
  std::array<uint8_t, 32> memo{};
  // An address is 20 bytes, held in the first 20 of the memo's 32. Byte 19 is its last, so setting
  // it to 0xc0 spells the address above, and the other 12 bytes stay zero.
  memo[19] = 0xc0;
  const int64_t c0 = usdc(alice.account(), "collateral");
  // Cuts the 42 characters to 41, one hex digit short of an address.
  EXPECT_EQ(send(to.substr(0, 41), memo).json()["code"], 20001) << "a short address";
  {
    // Above the advertised limit, whatever the account holds.
    tx::L2TransferTxInfo big =
        transfer(TransferLedger::kFastWithdrawIndex, TransferLedger::kFastWithdrawLimit, TransferLedger::kTransferFee);
    big.Memo = memo;
    const HttpResult r = post(server.port(), "/api/v1/fastwithdraw",
                              formEncode({{"tx_info", approved(big, nonce, alice.wallet())}, {"to_address", to}}));
    EXPECT_EQ(r.json()["code"], kWithdrawalAmountIsTooHigh) << r.body;
    ++nonce;  // it was accepted, then failed on execution
  }
  // The memo is covered by the signatures and the form's address is not, so the two must agree.
  // Here they differ in the last byte, c1 against c0.
  EXPECT_EQ(send("0x00000000000000000000000000000000000000c1", memo).json()["code"], 20001) << "a memo naming another";
  const HttpResult ok = send(to, memo);
  ASSERT_EQ(ok.status, 200) << ok.body;
  // 9 USDC paid out and a transfer fee of 1.
  EXPECT_EQ(usdc(alice.account(), "collateral"), c0 - 10 * kUsdc);
  EXPECT_EQ(withdrawals("all")["withdraws"][0]["type"], "fast");
}

TEST(L1Payouts, TheCreditCallIsTheSelectorAndThreeWords) {
  // The address is lowercased and padded on the left to 32 bytes, as the other two words are: 3
  // stays 3 and 1'500'000 becomes 0x16e360. After the four-byte selector that makes 100 bytes in
  // all.
  EXPECT_EQ(creditPendingBalanceCalldata("0x00000000000000000000000000000000000000AB", 3, 1'500'000),
            "0xc7f8bcfb"
            "00000000000000000000000000000000000000000000000000000000000000ab"
            "0000000000000000000000000000000000000000000000000000000000000003"
            "000000000000000000000000000000000000000000000000000000000016e360");
}

}  // namespace
}  // namespace qdx::test
