/*
 * Stands between the page bridge and CommandAuthority: judgeCall checks the call key, then turns
 * the authority's answer into a verdict, while bridgedOrigins lists the remote origins found in
 * the same table.
 */
#include "bridgeCall.h"

#include <algorithm>

namespace quorlin {
namespace {
constexpr std::string_view kWindowLabel = "main";
}

CallVerdict judgeCall(const config::CommandAuthority& authority, std::string_view callKey, const BridgeCall& call) {
    // The default verdict is Drop, so a call with a wrong key never reaches the authority.
    if (call.key != callKey) return {};
    config::Admission admission = authority.admit({call.command, kWindowLabel, kWindowLabel, call.origin});
    if (!admission.admitted) return {CallVerdict::Kind::Refuse, std::move(admission.refusal), {}};
    return {CallVerdict::Kind::Dispatch, {}, std::move(admission.scopes)};
}

std::string originText(const config::UrlOrigin& origin) {
    return origin.scheme + "://" + origin.host + ":" + std::to_string(origin.port);
}

std::vector<std::string> bridgedOrigins(const config::CommandAuthority& authority) {
    std::vector<std::string> origins;
    for (const auto& [command, entries] : authority.allowed())
        for (const config::CapabilityEntry& entry : entries)
            if (entry.remote) origins.push_back(originText(*entry.remote));
    // unique removes adjacent repeats only, so sorting comes first.
    std::sort(origins.begin(), origins.end());
    origins.erase(std::unique(origins.begin(), origins.end()), origins.end());
    return origins;
}

}  // namespace quorlin
