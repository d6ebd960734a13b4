// Money is conserved: a bounded random run of valid and invalid deposits, transfers, withdrawals,
// pool mints and burns, stakes and leases over several accounts, checked after every step. No
// balance goes below zero, and the books' USDC moves only by deposits and paid-out withdrawals
// (QRN only by what the run credits).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "ethereum/l1_deposits.hpp"
#include "ledgers/pool_ledger.hpp"
#include "ledgers/transfer_ledger.hpp"
#include "ledgers/withdrawals.hpp"
#include "local_chain.hpp"
#include "quorlin/signer/keys/client.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "quorlin/signer/wallet/texts.hpp"
#include "signing_client.hpp"
#include "trading/trading.hpp"

namespace qdx::test {
namespace {

namespace tx = quorlin::tx;
// Milliseconds. The run uses this fixed start and a manual clock, so no expiry or due time depends
// on the wall clock.
constexpr int64_t kStart = 1'765'000'000'000;
constexpr int64_t kUsdc = 1'000'000;
// Integer units in one QRN for signed amounts. Holdings and qrn_ are doubles in whole QRN, so the
// two scales must not be mixed.
constexpr double kQrn = 1e8;

// One account the run acts for: its owner's wallet and a key registered at slot 4.
struct Actor {
  // Points into Exchange::wallets_. A main account and its sub-account may share one wallet.
  const TestWallet* wallet = nullptr;
  int64_t index = 0;
  quorlin::keys::QuorlinClient client;
};

// Runs the ledgers side by side with the totals their books should show. An operation goes from
// step() through sign() and send() into the engine; where USDC enters or leaves, in deposit(),
// fastWithdraw() and elapse(), usdc_ is changed by the same amount. broken() then recounts the
// books from scratch and compares.
class Exchange {
 public:
  explicit Exchange(uint64_t seed) : rng_(seed) {
    pools_.open(clock_.now());
    // All wallets exist before the first actor is made: actors keep pointers to them, and a later
    // emplace_back could move the elements and leave those pointers dangling.
    for (uint8_t w = 0; w < 3; ++w) wallets_.emplace_back(uint8_t(0xa1 + w));
    for (const TestWallet& w : wallets_) actors_.push_back(actor(w, accounts_.mainOf(w.address(), clock_.now()).index));
    // Premium accounts may lease; one sub-account and one user pool join the run.
    accounts_.byIndex(actors_[0].index)->fee_tier = "premium";
    accounts_.byIndex(actors_[1].index)->fee_tier = "premium";
    // The event's "a" is the new account's index. Had the send failed, event() would give an empty
    // object and at("a") would throw, so a broken setup can't pass unnoticed.
    const Json sub = event(send(actors_[0], tx::L2CreateSubAccountTxInfo{}));
    actors_.push_back(actor(wallets_[0], sub.at("a").get<int64_t>()));
    tx::L2CreatePublicPoolTxInfo pool;
    pool.OperatorFee = 100'000;
    pool.InitialTotalShares = 2'000'000;
    pool.MinOperatorShareRate = 1'000;
    // The user pool has to come first in the list: freeze() takes pools_index_[0] and signs as
    // actors_[1], the account that creates it here.
    pools_index_.push_back(event(send(actors_[1], pool)).at("a").get<int64_t>());
    pools_index_.push_back(PoolLedger::kProtocolPoolIndex);
    for (const Actor& a : actors_) creditQrn(a.index, 500);
    // One account trades unified: its two routes are one balance.
    tx::L2UpdateAccountConfigTxInfo unified;
    unified.AccountTradingMode = 1;
    EXPECT_TRUE(send(actors_[2], unified));
    // Taken last, so that whatever the setup moved is part of the starting point. This also
    // replaces the sum creditQrn() has built up with what the books really show.
    usdc_ = usdcOnBooks();
    qrn_ = qrnOnBooks();
  }

  // One random operation, described for the failure message.
  std::string step() {
    // Draws 0 to 10, and 10 lands in default. A new operation needs its own case and a higher
    // bound here, or it is never drawn.
    switch (pick(11)) {
      case 0:
        return deposit();
      case 1:
        return transfer();
      case 2:
        return routeMove();
      case 3:
        return withdraw();
      case 4:
        return fastWithdraw();
      case 5:
        return mintOrBurn(true);
      case 6:
        return mintOrBurn(false);
      case 7:
        return stake(pick(2) == 0);
      case 8:
        return lease();
      case 9:
        return freeze();
      default:
        return elapse();
    }
  }

  // What must hold after every step; empty when it does.
  std::string broken() {
    // Walks accounts_.all() rather than actors_, so accounts that only receive money are checked
    // as well. Problems are collected, not returned at the first, so one message shows both the
    // negative balance and the total it upset.
    std::ostringstream why;
    for (const Account* a : accounts_.all()) {
      if (a->collateral < 0 || a->spot_usdc < 0)
        why << "account " << a->index << " holds " << a->collateral << "/" << a->spot_usdc << "; ";
      // Holdings are doubles, so a balance spent to zero may end a hair below it; anything under
      // -1e-9 counts as overdrawn.
      for (const auto& [asset, h] : trading_.holdingsOf(a->index))
        if (h.amount < -1e-9) why << "account " << a->index << " holds " << h.amount << " of " << asset << "; ";
    }
    // USDC is integer, so it must match to the last unit. The QRN sum below adds doubles and gets
    // a tolerance.
    if (usdcOnBooks() != usdc_) why << "USDC on the books " << usdcOnBooks() << ", expected " << usdc_ << "; ";
    if (std::abs(qrnOnBooks() - qrn_) > 1e-6)
      why << "QRN on the books " << qrnOnBooks() << ", expected " << qrn_ << "; ";
    return why.str();
  }

  // Counts sends that ended executed, the three of the setup included, and accepted leases.
  // Deposits are not counted.
  int executed() const { return executed_; }

 private:
  Actor actor(const TestWallet& wallet, int64_t index) {
    char seed[65];
    // Derives the key from the index, so reruns sign with the same keys: index 1 gives bytes 07,
    // 08, 09 and so on. Each call writes two digits and a terminator that the next call
    // overwrites; the last terminator lands in seed[64], hence 65 chars.
    for (int i = 0; i < 32; ++i) std::snprintf(seed + 2 * i, 3, "%02x", unsigned(index * 7 + i) & 0xff);
    Actor a{&wallet, index, quorlin::keys::NewQuorlinClient(seed, 304).value()};
    a.client.accountIndex = index;
    a.client.apiKeyIndex = 4;
    const auto pk = a.client.keyManager->PubKeyBytes();
    PublicKey key{};
    std::copy(pk.begin(), pk.end(), key.begin());
    // Puts the key straight into the account, with no signed transaction. The slot must be the one
    // in apiKeyIndex and opts(), or the signatures would be checked against another key.
    accounts_.byIndex(index)->keys[4] = ApiKeySlot{key, clock_.now()};
    return a;
  }

  tx::TransactOpts opts(const Actor& a) const {
    tx::TransactOpts o;
    o.FromAccountIndex = a.index;
    o.ApiKeyIndex = 4;
    // Read from the account at each call. A counter kept here would drift as soon as a send was
    // refused.
    o.Nonce = accounts_.byIndex(a.index)->nonceOf(4);
    // Ten minutes ahead on the manual clock, which stands still between signing and sending.
    o.ExpiredAt = clock_.now() + 600'000;
    return o;
  }
  // The signed text; empty when the signer itself refuses the values (the exchange checks
  // the same limits, so such a transaction never reaches it).
  template <class Tx>
  std::string sign(const Actor& a, Tx t) const {
    auto signed_tx = quorlin::keys::GetTransaction(a.client, std::move(t), opts(a), clock_.now());
    return signed_tx ? tx::ToJson(signed_tx.value()) : std::string();
  }
  // The executed record, or null when the send was refused or its execution failed.
  template <class Tx>
  const TxRecord* send(const Actor& a, Tx t) {
    const std::string info = sign(a, std::move(t));
    if (info.empty()) return nullptr;
    // A send can fail in two ways: refused at once, which gives a TxRefusal, or taken and given a
    // hash but not executed. Both become null here, so a non-null result is proof that the
    // operation took effect.
    auto sent = engine_.send(int64_t(Tx::kType), info);
    if (std::holds_alternative<TxRefusal>(sent)) return nullptr;
    const TxRecord* r = engine_.find(std::get<std::vector<std::string>>(sent).front());
    if (!r || r->status != kTxExecuted) return nullptr;
    ++executed_;
    return r;
  }
  static Json event(const TxRecord* r) { return r ? Json::parse(r->event_info) : Json::object(); }

  // Both bounds are inclusive, so n must be at least 1. All draws share one generator: adding or
  // moving a single pick() changes everything a seed does afterwards.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  const Actor& anyActor() { return actors_[size_t(pick(int(actors_.size())))]; }
  // Amounts around what an account holds: nothing, a little, most of it, more than all of it.
  int64_t amountNear(int64_t held) {
    switch (pick(5)) {
      case 0:
        return 0;
      case 1:
        return 1 + pick(5) * kUsdc;
      case 2:
        // A half, a third or a quarter: 10'000'000 gives 5'000'000, 3'333'333 or 2'500'000. The
        // floor of 1 means that an empty account tries to spend a unit it doesn't have.
        return std::max<int64_t>(1, held / (2 + pick(3)));
      case 3:
        return held;
      default:
        // At least one unit more than is held, so it overdraws by as little as 1.
        return held + 1 + pick(1000) * kUsdc;
    }
  }
  int64_t usdcOf(int64_t index, int route) { return accounts_.byIndex(index)->usdcOf(route); }

  std::string deposit() {
    DepositLog log;
    // Six hashes times four log indexes make 24 possible logs, so a run of hundreds of steps is
    // likely to present the same log again.
    log.l1_tx_hash = "0x" + std::string(63, '0') + "abcdef"[pick(6)];
    log.log_index = uint64_t(pick(4));
    log.to_address = wallets_[size_t(pick(3))].address();
    log.asset_index = pick(4) == 0 ? 1 : 3;
    log.route_type = pick(3);
    const int64_t micro = pick(5000) * kUsdc + pick(1000);
    log.base_amount = std::to_string(micro);
    const TxRecord* r = deposits_.seen(log, clock_.now());
    if (r) deposits_.execute(log.l1_tx_hash, log.log_index, clock_.now());
    const TxRecord* done = deposits_.byLog(log.l1_tx_hash, log.log_index);
    // Without a record from seen() nothing is executed and the expected total stays. An executed
    // log adds its amount whatever its asset, so one with asset 1 must not end executed or the
    // books won't match.
    if (r && done->status == kTxExecuted) usdc_ += micro;
    return "deposit of " + std::to_string(micro) + " route " + std::to_string(log.route_type);
  }

  std::string transfer() {
    const Actor& from = anyActor();
    // A transfer leaves usdc_ alone, so each of these targets must keep the money on the books.
    // kFastWithdrawIndex pays out and is therefore left to fastWithdraw(). The sender itself may
    // be drawn too.
    std::vector<int64_t> targets{Accounts::kFeeAccountIndex, 999'999, PoolLedger::kStakingPoolIndex};
    for (const Actor& a : actors_) targets.push_back(a.index);
    for (int64_t p : pools_index_) targets.push_back(p);
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = targets[size_t(pick(int(targets.size())))];
    t.AssetIndex = pick(6) == 0 ? 2 : 3;
    t.FromRouteType = uint8_t(pick(2));
    t.ToRouteType = uint8_t(pick(2));
    t.Amount = amountNear(usdcOf(from.index, t.FromRouteType));
    // Sometimes the right fee with the wallet's approval, sometimes not.
    const int64_t fee = transfers_.feeFor(from.index, t.ToAccountIndex);
    t.USDCFee = pick(5) == 0 ? fee + kUsdc : fee;
    // The wallet signs a text made from t, so these fields must be set before it. The nonce agrees
    // with the one opts() reads later because nothing executes in between.
    t.AccountIndex = from.index;
    t.ApiKeyIndex = 4;
    t.Nonce = accounts_.byIndex(from.index)->nonceOf(4);
    if (pick(4) != 0) t.L1Sig = from.wallet->sign(quorlin::wallet::GetL1SignatureBody(t, 304));
    send(from, t);
    return "transfer of " + std::to_string(t.Amount) + " from " + std::to_string(from.index) + " to " +
           std::to_string(t.ToAccountIndex);
  }

  std::string routeMove() {
    const Actor& a = anyActor();
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = a.index;
    t.AssetIndex = 3;
    t.FromRouteType = uint8_t(pick(2));
    // The opposite route of the same account: 0 becomes 1 and 1 becomes 0. For the unified account
    // both ends are one balance, which must not grow or shrink.
    t.ToRouteType = uint8_t(1 - t.FromRouteType);
    t.Amount = amountNear(usdcOf(a.index, t.FromRouteType));
    send(a, t);
    return "route move of " + std::to_string(t.Amount) + " for " + std::to_string(a.index);
  }

  std::string withdraw() {
    const Actor& a = anyActor();
    tx::L2WithdrawTxInfo w;
    w.AssetIndex = pick(6) == 0 ? 2 : 3;
    w.RouteType = uint8_t(pick(2));
    w.Amount = uint64_t(amountNear(usdcOf(a.index, w.RouteType)));
    // usdc_ is not lowered here. The amount is in flight, still counted by usdcOnBooks(), until
    // elapse() settles it.
    send(a, w);
    return "withdrawal of " + std::to_string(w.Amount) + " for " + std::to_string(a.index);
  }

  std::string fastWithdraw() {
    const Actor& a = anyActor();
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = TransferLedger::kFastWithdrawIndex;
    t.AssetIndex = 3;
    t.Amount = pick(4) == 0 ? TransferLedger::kFastWithdrawLimit : amountNear(usdcOf(a.index, 0));
    t.USDCFee = TransferLedger::kTransferFee;
    t.AccountIndex = a.index;
    t.ApiKeyIndex = 4;
    t.Nonce = accounts_.byIndex(a.index)->nonceOf(4);
    t.L1Sig = a.wallet->sign(quorlin::wallet::GetL1SignatureBody(t, 304));
    // Set for this one send and cleared right after, so the payout address can't carry over to a
    // later operation.
    transfers_.fast_payout_to = a.wallet->address();
    const bool paid = send(a, t) != nullptr;
    transfers_.fast_payout_to.reset();
    if (paid) usdc_ -= t.Amount;  // paid out on the other chain; the fee stays with the fee account
    return "fast withdrawal of " + std::to_string(t.Amount) + " for " + std::to_string(a.index);
  }

  std::string mintOrBurn(bool mint) {
    const Actor& a = anyActor();
    const int64_t pool = pools_index_[size_t(pick(int(pools_index_.size())))];
    const int64_t held = pools_.share(a.index, pool).value_or(PoolShareRecord{}).shares;
    // For a mint, micro-USDC divided by 1'000 gives the share count: 5'000'000 becomes 5'000 and
    // anything below 1'000 becomes 0. A burn is drawn around the shares held.
    const int64_t shares = mint ? amountNear(usdcOf(a.index, 0)) / 1'000 : amountNear(held);
    if (mint) {
      tx::L2MintSharesTxInfo m;
      m.PublicPoolIndex = pool;
      m.ShareAmount = shares;
      send(a, m);
    } else {
      tx::L2BurnSharesTxInfo b;
      b.PublicPoolIndex = pool;
      b.ShareAmount = shares;
      send(a, b);
    }
    return std::string(mint ? "mint " : "burn ") + std::to_string(shares) + " of " + std::to_string(pool);
  }

  std::string stake(bool in) {
    const Actor& a = anyActor();
    const int64_t held = pools_.share(a.index, PoolLedger::kStakingPoolIndex).value_or(PoolShareRecord{}).shares;
    // Stakes are drawn without looking at the QRN held, from 1 to 2'999'001 shares; unstakes are
    // drawn around the shares held.
    const int64_t shares = in ? 1 + pick(3000) * 1'000 : amountNear(held);
    if (in) {
      tx::L2StakeAssetsTxInfo s;
      s.StakingPoolIndex = PoolLedger::kStakingPoolIndex;
      s.ShareAmount = shares;
      send(a, s);
    } else {
      tx::L2UnstakeAssetsTxInfo u;
      u.StakingPoolIndex = PoolLedger::kStakingPoolIndex;
      u.ShareAmount = shares;
      send(a, u);
    }
    return std::string(in ? "stake " : "unstake ") + std::to_string(shares);
  }

  std::string lease() {
    const Actor& a = anyActor();
    const int days = std::array{7, 30, 90, 5}[size_t(pick(4))];
    const int64_t amount = (1 + pick(2000)) * int64_t(kQrn);
    tx::L2TransferTxInfo t;
    t.ToAccountIndex = PoolLedger::kIncentivesIndex;
    t.AssetIndex = kQrnAssetId;
    // The rate follows the length: 1500 for 7 days, 1200 for 30 and 1000 for the rest, so 5 days
    // is priced like 90. One time in four the fee is a single unit too high.
    t.Amount = leaseFee(amount, days == 7 ? 1500 : days == 30 ? 1200 : 1000, days) + (pick(4) == 0 ? 1 : 0);
    const std::string info = sign(a, t);
    // The signed fee transfer is handed to the pool ledger with the lease terms instead of going
    // through send(), so success is counted here. The string alternative means the lease was
    // accepted.
    if (!info.empty() && std::holds_alternative<std::string>(pools_.lease(engine_, info, amount, days, clock_.now())))
      ++executed_;
    return "lease of " + std::to_string(amount) + " for " + std::to_string(days) + " days by " +
           std::to_string(a.index);
  }

  std::string freeze() {
    tx::L2UpdatePublicPoolTxInfo u;
    u.PublicPoolIndex = pools_index_[0];
    u.Status = 1;
    // Fee and share rate repeat the values from the pool's creation, so only the status changes.
    // No operation of the run sets it back.
    u.OperatorFee = 100'000;
    u.MinOperatorShareRate = 1'000;
    send(actors_[1], u);
    return "freeze";
  }

  std::string elapse() {
    // One second, 3.5 seconds, about five minutes, and three days plus 100 seconds.
    const int64_t ms = std::array<int64_t, 4>{1'000, 3'500, 301'000, 259'300'000}[size_t(pick(4))];
    clock_.advance(ms);
    // The secure withdrawals that came due reach the chain, which credits some and refuses others.
    for (const WithdrawRecord& r : withdrawals_.takeDue(clock_.now())) {
      const bool credited = pick(2) == 0;
      transfers_.settleWithdrawal(r.id, credited, credited ? "0x01" : "");
      // Only a credited withdrawal leaves the expected total. A refused one is out of flight as
      // well, so its amount must be back in an account or the next check fails.
      if (credited) usdc_ -= r.amount;
    }
    pools_.settle(clock_.now());
    return "time passes " + std::to_string(ms) + " ms";
  }

  void creditQrn(int64_t account, double whole) {
    trading_.adjustHolding(account, kQrnAssetId, whole);
    qrn_ += whole;
  }

  int64_t usdcOnBooks() const {
    // A withdrawal has left its account before it is settled, and margin allocated to a position
    // is kept apart from collateral. Both must be added: after withdrawing 5 of 100 USDC the sum
    // is 95 in the account plus 5 in flight.
    int64_t sum = withdrawals_.inFlight(kUsdcAssetIndex);
    for (const Account* a : accounts_.all()) {
      sum += a->collateral + a->spot_usdc;
      for (const auto& [market, p] : trading_.positionsOf(a->index)) sum += p.allocated_margin;
    }
    return sum;
  }
  double qrnOnBooks() {
    double sum = 0;
    for (const Account* a : accounts_.all()) {
      auto h = trading_.holdingsOf(a->index).find(kQrnAssetId);
      if (h != trading_.holdingsOf(a->index).end()) sum += h->second.amount;
      // QRN waiting to unlock is in no holding, so leaving it out would look like a loss. The
      // amount is decimal text in whole QRN, the same scale as the holdings.
      for (const Json& u : pools_.pendingUnlocksJson(a->index, clock_.now()))
        sum += std::stod(u.at("amount").get<std::string>());
    }
    return sum;
  }

  std::mt19937 rng_;
  ManualClock clock_{kStart};
  // Members are built in the order they are declared, and the ones below are given those above
  // them. Moving one up would hand it an object not yet constructed.
  Accounts accounts_{5'000 * kUsdc, 500 * kUsdc};
  MarketData markets_{1};
  Trading trading_{accounts_, markets_};
  Withdrawals withdrawals_{3'000};
  TransferLedger transfers_{accounts_, trading_, withdrawals_, trading_};
  PoolLedger pools_{accounts_, trading_, transfers_};
  TxEngine engine_{accounts_, clock_.clock(), &pools_};
  L1Deposits deposits_{unreachableChain(), accounts_, {}, {}};
  std::vector<TestWallet> wallets_;
  std::vector<Actor> actors_;
  std::vector<int64_t> pools_index_;
  int64_t usdc_ = 0;
  double qrn_ = 0;
  int executed_ = 0;
};

TEST(Conservation, NoBalanceGoesNegativeAndOnlyDepositsAndPaidOutWithdrawalsMoveTheTotal) {
  // Fixed seeds, so the seed and step in a failure message are enough to replay it with the same
  // standard library.
  for (uint64_t seed : {1u, 2u, 3u}) {
    Exchange exchange(seed);
    ASSERT_EQ(exchange.broken(), "") << "seed " << seed << " before the run";
    for (int i = 0; i < 400; ++i) {
      const std::string what = exchange.step();
      const std::string broken = exchange.broken();
      // Stops at the first broken step, so the message names the operation that caused it and not
      // a later one that inherited the damage.
      ASSERT_EQ(broken, "") << "seed " << seed << ", step " << i << ": " << what;
    }
    // The run did things, not only refusals.
    EXPECT_GT(exchange.executed(), 60) << "seed " << seed;
  }
}

}  // namespace
}  // namespace qdx::test
