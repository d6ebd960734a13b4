#pragma once
#include "commandAuthority.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// One call from the page bridge as the web process forwards it: the origin
// is that of the frame that sent it, as the web process reads it.
struct BridgeCall {
    std::string_view origin;  // scheme://host:port
    std::string_view key;
    std::string_view command;
};

struct CallVerdict {
    enum class Kind { Drop, Refuse, Dispatch };
    Kind kind = Kind::Drop;
    std::string refusal;                      // Refuse
    std::vector<config::ScopeRecord> scopes;  // Dispatch
};

// A call with another key is dropped unanswered; the rest are admitted or
// refused for the window "main" by the sending frame's origin.
CallVerdict judgeCall(const config::CommandAuthority& authority, std::string_view callKey, const BridgeCall& call);

// The origins whose pages get the bridge and the page scripts: those the
// admission table names, as scheme://host:port.
std::vector<std::string> bridgedOrigins(const config::CommandAuthority& authority);

// scheme://host:port, the form in which origins travel between processes.
std::string originText(const config::UrlOrigin& origin);

}  // namespace quorlin
