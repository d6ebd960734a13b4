/*
 * Keeps accounts in one ordered map by index, and for each lower-cased address a list of the
 * indexes that belong to it. The address calls go through that list, while `byIndex` goes straight
 * to the map. The list's first entry is taken as the main account, so `mainOf` has to run for an
 * address before a sub-account or pool is listed under it. Accounts are never erased here, and map
 * nodes don't move, so returned pointers and references survive later additions.
 */
#include "accounts/accounts.hpp"

#include <cctype>

namespace qdx {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

bool isL1Address(std::string_view text) {
  if (text.size() != 42 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  for (char c : text.substr(2))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

Accounts::Accounts(int64_t starting_collateral, int64_t starting_spot_usdc)
    : starting_collateral_(starting_collateral), starting_spot_usdc_(starting_spot_usdc) {
  // A system account: reached by its index, listed under no address.
  Account fees;
  fees.index = kFeeAccountIndex;
  fees.l1_address = kExchangeAddress;
  accounts_.emplace(fees.index, std::move(fees));
}

std::vector<const Account*> Accounts::all() const {
  std::vector<const Account*> out;
  for (const auto& [index, a] : accounts_) out.push_back(&a);
  return out;
}

Account& Accounts::mainOf(std::string_view l1_address, int64_t now_ms) {
  auto& list = by_address_[lower(l1_address)];
  if (!list.empty()) return accounts_.at(list.front());
  Account a;
  a.index = next_index_++;
  a.l1_address = std::string(l1_address);
  a.collateral = starting_collateral_;
  a.spot_usdc = starting_spot_usdc_;
  a.created_ms = now_ms;
  list.push_back(a.index);
  return accounts_.emplace(a.index, std::move(a)).first->second;
}

std::vector<Account*> Accounts::allOf(std::string_view l1_address, int64_t now_ms) {
  // Makes sure the list has its main account, so an unknown address yields one entry, not none.
  mainOf(l1_address, now_ms);
  std::vector<Account*> out;
  for (int64_t i : by_address_[lower(l1_address)]) out.push_back(&accounts_.at(i));
  return out;
}

Account* Accounts::byIndex(int64_t index) {
  auto it = accounts_.find(index);
  return it == accounts_.end() ? nullptr : &it->second;
}

const Account* Accounts::byIndex(int64_t index) const {
  auto it = accounts_.find(index);
  return it == accounts_.end() ? nullptr : &it->second;
}

Account& Accounts::createSub(const Account& master, int64_t now_ms) {
  Account a;
  a.index = next_index_++;
  // The address text is copied as the master holds it; both balances stay at zero, as only
  // `mainOf` grants starting amounts.
  a.l1_address = master.l1_address;
  a.account_type = 1;
  a.created_ms = now_ms;
  by_address_[lower(master.l1_address)].push_back(a.index);
  return accounts_.emplace(a.index, std::move(a)).first->second;
}

Account& Accounts::createPool(std::string_view l1_address, int type, int64_t now_ms, int64_t index) {
  Account a;
  // A given index must be unused: `emplace` would keep the account already there and return that
  // one.
  a.index = index != 0 ? index : next_index_++;
  a.l1_address = std::string(l1_address);
  a.account_type = type;
  a.fee_tier = "premium";
  a.created_ms = now_ms;
  by_address_[lower(l1_address)].push_back(a.index);
  return accounts_.emplace(a.index, std::move(a)).first->second;
}

}  // namespace qdx
