/*
 * Keeps each withdrawal as a record in one growing list and tracks its progress through a text
 * status. A secure record starts out pending, is handed out by takeDue as crediting, and is closed
 * by settle as claimable or failed, while a fast one is completed from the moment it is added. An
 * id is the record's position plus one, so erasing or reordering records would make settle hit the
 * wrong one.
 */
#include "ledgers/withdrawals.hpp"

#include "common/decimal.hpp"

namespace qdx {

Json WithdrawRecord::json() const {
  return Json{{"id", std::to_string(id)},
              {"asset_id", asset},
              {"amount", formatScaled(amount, 6)},
              {"timestamp", created_ms / 1000},
              {"status", status == "crediting" ? "pending" : status},
              {"type", fast ? "fast" : "secure"},
              {"l1_tx_hash", l1_tx_hash}};
}

int64_t Withdrawals::addSecure(int64_t account, const std::string& owner, int asset, int route, int64_t amount,
                               const std::string& hash, int64_t now_ms, bool forced) {
  WithdrawRecord r;
  r.forced = forced;
  r.id = int64_t(records_.size()) + 1;
  r.account = account;
  r.owner = owner;
  r.asset = asset;
  r.route = route;
  r.amount = amount;
  r.hash = hash;
  r.created_ms = now_ms;
  r.due_ms = now_ms + delay_ms_;
  records_.push_back(r);
  return r.id;
}

int64_t Withdrawals::addFast(int64_t account, int64_t amount, const std::string& to_address, int64_t now_ms) {
  WithdrawRecord r;
  r.id = int64_t(records_.size()) + 1;
  r.account = account;
  r.owner = to_address;
  r.asset = 3;
  r.amount = amount;
  r.created_ms = r.due_ms = now_ms;
  r.fast = true;
  r.status = "completed";
  records_.push_back(r);
  return r.id;
}

// A record exactly one window old no longer counts, because the comparison is strict. Failed
// withdrawals still use up a place, since status is not looked at.
bool Withdrawals::tooMany(int64_t account, int64_t now_ms) const {
  int n = 0;
  for (const auto& r : records_)
    if (!r.fast && !r.forced && r.account == account && r.created_ms > now_ms - kSecureWithdrawalWindowMs) ++n;
  return n >= kMaxSecureWithdrawals;
}

std::vector<WithdrawRecord> Withdrawals::takeDue(int64_t now_ms) {
  std::vector<WithdrawRecord> out;
  for (auto& r : records_)
    if (r.status == "pending" && r.due_ms <= now_ms) {
      // Marked before the copy is taken, so the copy says crediting too and the next call passes
      // the record over.
      r.status = "crediting";
      out.push_back(r);
    }
  return out;
}

const WithdrawRecord* Withdrawals::settle(int64_t id, bool credited, const std::string& l1_tx_hash) {
  if (id < 1 || id > int64_t(records_.size())) return nullptr;
  WithdrawRecord& r = records_[size_t(id - 1)];
  // Once claimable or failed, a record answers null, so a repeated result cannot change the
  // outcome.
  if (r.fast || (r.status != "pending" && r.status != "crediting")) return nullptr;
  r.status = credited ? "claimable" : "failed";
  r.l1_tx_hash = l1_tx_hash;
  return &r;
}

int64_t Withdrawals::inFlight(int asset) const {
  int64_t sum = 0;
  for (const auto& r : records_)
    if (r.asset == asset && (r.status == "pending" || r.status == "crediting")) sum += r.amount;
  return sum;
}

std::vector<const WithdrawRecord*> Withdrawals::of(int64_t account, bool pending_only) const {
  std::vector<const WithdrawRecord*> out;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->account == account && (!pending_only || it->status == "pending" || it->status == "crediting"))
      out.push_back(&*it);
  // The pointers stay valid when more records are added, because push_back on a deque does not
  // move existing elements.
  return out;
}

}  // namespace qdx
