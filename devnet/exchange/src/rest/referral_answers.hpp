#pragma once
// Referral codes and their use: each main account may own one code (created on demand,
// renamed once), and a wallet registers the code it came with once, proving the request
// comes from the client by a keyed text (address, code, the client's request key).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accounts.hpp"
#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"

namespace qdx {

// The request key every client build sends; a setting on both sides, this is its default.
inline constexpr const char* kDefaultReferralRequestKey = "qrl-app-v1";

class ReferralAnswers {
 public:
  // Trades and their volume (1e-6 USD) of an account since a time, for the referrer's list.
  struct TradeStats {
    int64_t count = 0;
    int64_t volume = 0;
  };
  using StatsSince = std::function<TradeStats(int64_t account, int64_t since_ms)>;

  ReferralAnswers(Accounts& accounts, const AuthGate& auth, std::string request_key, StatsSince stats = {})
      : accounts_(accounts), auth_(auth), request_key_(std::move(request_key)), stats_(std::move(stats)) {}

  static bool serves(const std::string& operation);
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& authorization,
                                   int64_t now_ms);

  // The code an address registered, if any (for tests and the control port).
  std::optional<std::string> usedBy(const std::string& l1_address) const;

  // The base64 text the client signs a use request with.
  static std::string useSignature(const std::string& l1_address, const std::string& code, const std::string& key);

 private:
  struct Owned {
    std::string code;
    bool renamed = false;
  };
  struct Use {
    std::string l1_address, code, discord, telegram, x;
    int64_t used_ms = 0;
  };

  RestAnswer get(const Params& params, const std::string& authorization, int64_t now_ms);
  RestAnswer create(const Params& params, const std::string& authorization, int64_t now_ms);
  RestAnswer update(const Params& params, const std::string& authorization, int64_t now_ms);
  RestAnswer use(const Params& params, int64_t now_ms);
  RestAnswer userReferrals(const Params& params, int64_t now_ms);
  RestAnswer points(const Params& params, const std::string& authorization, int64_t now_ms);

  // The main account the token speaks for, or the refusal.
  std::optional<RestAnswer> refuseOwner(const Params& params, const std::string& authorization, int64_t& account);
  std::optional<int64_t> ownerOf(const std::string& code) const;

  Accounts& accounts_;
  const AuthGate& auth_;
  std::string request_key_;
  StatsSince stats_;
  std::map<int64_t, Owned> owned_;      // by main account index
  std::map<std::string, Use> uses_;     // by lower-case address
  std::vector<std::string> use_order_;  // addresses in the order they used a code
};

}  // namespace qdx
