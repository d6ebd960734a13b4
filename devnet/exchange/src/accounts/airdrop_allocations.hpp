#pragma once
// The airdrop allocations the exchange holds for a wallet: the addresses its airdrop goes to
// and how much each gets. Set on the control port (the exchange's airdrop is its own affair).
#include <map>
#include <string>
#include <vector>

namespace qdx {

struct AirdropAllocation {
  std::string l1_address;  // as given
  std::string allocation;  // a positive decimal text
};

class AirdropAllocations {
 public:
  // Replaces the wallet's allocations (none clears them).
  void set(const std::string& wallet, std::vector<AirdropAllocation> allocations);
  // The wallet's allocations, in the order set; empty when it has none.
  const std::vector<AirdropAllocation>& of(const std::string& wallet) const;

 private:
  std::map<std::string, std::vector<AirdropAllocation>> by_wallet_;  // lower-case address
};

}  // namespace qdx
