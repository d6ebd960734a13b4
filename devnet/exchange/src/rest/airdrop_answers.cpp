/*
 * Returns a wallet's airdrop allocations once the token is shown to belong to one of that wallet's
 * accounts. The account is found from the token, its address is compared with the wallet, and the
 * token is then checked for that account.
 */
#include "rest/airdrop_answers.hpp"

#include <algorithm>
#include <cctype>

#include "rest/private_call.hpp"

namespace qdx {
namespace {

// Hex addresses may differ in letter case, so lowered copies are compared. The `unsigned char`
// parameter matters because `tolower` is undefined for negative values.
bool sameAddress(std::string a, std::string b) {
  auto low = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  };
  low(a);
  low(b);
  return a == b;
}

}  // namespace

std::optional<RestAnswer> AirdropAnswers::answer(const OperationEntry& op, const Params& params,
                                                 const std::string& token) {
  if (!serves(op.name)) return std::nullopt;
  const std::string wallet = params.get("l1_address").value_or("");
  if (!isL1Address(wallet)) return errorAnswer(400, kInvalidAccountL1Address, "invalid account l1 address");
  // The token names the account it was made for; that account must be the wallet's.
  std::string t = token.empty() ? params.get("authorization").value_or(params.get("auth").value_or("")) : token;
  const auto key = tokenKey(t);
  const Account* a = key ? accounts_.byIndex(key->first) : nullptr;
  // An unreadable token, an unknown account and another wallet's account get the same reply.
  if (!a || !sameAddress(a->l1_address, wallet)) return errorAnswer(400, kInvalidAuth, "invalid auth");
  if (auto refused = tokenRefusal(auth_, params, t, a->index, true)) return refused;
  Json list = Json::array();
  // A wallet without allocations gets status 200 and an empty list.
  for (const AirdropAllocation& x : allocations_.of(wallet))
    list.push_back(Json{{"l1_address", x.l1_address}, {"allocation", x.allocation}});
  return RestAnswer{200, toText(Json{{"l1_address", wallet}, {"allocations", list}})};
}

}  // namespace qdx
