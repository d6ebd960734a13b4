#pragma once
// The accounts of the devnet: every Ethereum address gets a main account with
// starting balances on first sight (no deposit needed), its sub-accounts, and
// per account the API keys by slot and the next nonce of each slot.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qdx {

using PublicKey = std::array<uint8_t, 40>;

struct ApiKeySlot {
  PublicKey public_key{};
  int64_t registered_ms = 0;
};

struct Account {
  int64_t index = 0;
  std::string l1_address;  // as first seen
  int account_type = 0;    // 0 main, 1 sub
  // USDC in 1e-6 units, in two pools: the perpetual route's collateral (margin, fees,
  // PnL and funding of positions) and the spot route's balance (spot buys and sells).
  // A unified account holds all of it as one margin balance in `collateral`.
  int64_t collateral = 0;
  int64_t spot_usdc = 0;
  std::string fee_tier = "standard";
  // When the account last changed its account type itself (ms); 0: never.
  int64_t tier_changed_ms = 0;
  int64_t created_ms = 0;
  std::map<uint8_t, ApiKeySlot> keys;
  std::map<uint8_t, int64_t> next_nonce;
  // Trading mode (0 classic, 1 unified) and the assets a unified account uses as margin.
  int trading_mode = 0;
  bool unified() const { return trading_mode == 1; }
  // The USDC of a route (0 perpetuals, 1 spot); in unified mode both name the one balance.
  int64_t& usdcOf(int route) { return unified() || route == 0 ? collateral : spot_usdc; }
  std::set<int> margin_assets;
  // Whole units of each such asset moved from the spot holding into margin.
  std::map<int, double> margined_assets;
  // From the account metadata.
  std::string name, description;
  std::vector<int> maker_only_keys;  // slots, ascending

  int64_t nonceOf(uint8_t slot) const {
    auto it = next_nonce.find(slot);
    return it == next_nonce.end() ? 0 : it->second;
  }
  const ApiKeySlot* key(uint8_t slot) const {
    auto it = keys.find(slot);
    return it == keys.end() ? nullptr : &it->second;
  }
};

// "0x" and 40 hexadecimal digits, either case.
bool isL1Address(std::string_view text);

// The exchange's own address: the operator of its pools and owner of its system accounts.
inline constexpr const char* kExchangeAddress = "0x000000000000000000000000000000000000dEaD";

class Accounts {
 public:
  static constexpr int64_t kFirstIndex = 100;  // below: the book's own accounts
  // The treasury, which collects every fee (transfers and trades): the fee-collector account
  // the explorer names.
  static constexpr int64_t kFeeAccountIndex = 0;

  // Both in 1e-6 USDC; with one amount, both pools start with it.
  Accounts(int64_t starting_collateral, int64_t starting_spot_usdc);
  explicit Accounts(int64_t starting_usdc) : Accounts(starting_usdc, starting_usdc) {}

  // The address's main account, made on first sight. The address must be valid.
  Account& mainOf(std::string_view l1_address, int64_t now_ms);
  // Every account of the address (main first), made on first sight.
  std::vector<Account*> allOf(std::string_view l1_address, int64_t now_ms);
  Account* byIndex(int64_t index);
  const Account* byIndex(int64_t index) const;
  Account& feeAccount() { return accounts_.at(kFeeAccountIndex); }
  // Every account, by index.
  std::vector<const Account*> all() const;
  Account& createSub(const Account& master, int64_t now_ms);
  // A pool's own account (type 2 public, 3 the exchange's, 4 staking) listed under the
  // operator's address; `index` 0 takes the next free index.
  Account& createPool(std::string_view l1_address, int type, int64_t now_ms, int64_t index = 0);
  int64_t startingCollateral() const { return starting_collateral_; }
  int64_t startingSpotUsdc() const { return starting_spot_usdc_; }

 private:
  int64_t starting_collateral_;
  int64_t starting_spot_usdc_;
  int64_t next_index_ = kFirstIndex;
  std::map<int64_t, Account> accounts_;
  std::unordered_map<std::string, std::vector<int64_t>> by_address_;  // lower-case address
};

}  // namespace qdx
