/*
 * Maps each lower-cased wallet address to its allocations, so `set` and `of` find the same entry
 * whatever case the caller writes. An empty list is stored as no entry at all.
 */
#include "accounts/airdrop_allocations.hpp"

#include <algorithm>
#include <cctype>

namespace qdx {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

void AirdropAllocations::set(const std::string& wallet, std::vector<AirdropAllocation> allocations) {
  if (allocations.empty())
    by_wallet_.erase(lower(wallet));
  else
    by_wallet_[lower(wallet)] = std::move(allocations);
}

const std::vector<AirdropAllocation>& AirdropAllocations::of(const std::string& wallet) const {
  // The shared empty vector lets a miss return a reference that stays valid.
  static const std::vector<AirdropAllocation> none;
  auto it = by_wallet_.find(lower(wallet));
  return it == by_wallet_.end() ? none : it->second;
}

}  // namespace qdx
