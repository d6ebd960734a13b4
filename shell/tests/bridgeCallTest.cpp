/*
 * Checks two decisions behind the page bridge: what becomes of a call, given its origin, key and
 * command, and which origins get the bridge at all. Both work from the command authority's table,
 * so no window or web view is needed here.
 */
#include "bridgeCall.h"

#include <gtest/gtest.h>

namespace {
using quorlin::CallVerdict;

// A call is judged by the origin of the frame that sent it, never by what
// the window shows; a call with another key is dropped unanswered.
TEST(BridgeCall, JudgedByTheSendingFramesOriginAndKey) {
    const auto authority = quorlin::config::buildCommandAuthority();
    const std::string key = "k3y";
    struct Case {
        const char* origin;
        const char* key;
        const char* command;
        CallVerdict::Kind kind;
        // Rows that leave this out expect no scope records; only the link-opening command expects
        // one.
        std::size_t scopes = 0;
    };
    using enum CallVerdict::Kind;
    const Case cases[] = {
        {"http://localhost:1430", "k3y", "plugin:app|name", Dispatch},
        {"http://localhost:3000", "k3y", "plugin:updater|check", Dispatch},
        {"http://localhost:1430", "k3y", "plugin:shell|open", Dispatch, 1},
        {"http://127.0.0.1:1430", "k3y", "plugin:app|name", Refuse},
        {"http://localhost:1431", "k3y", "plugin:updater|install", Refuse},
        {"https://localhost:1430", "k3y", "plugin:shell|open", Refuse},
        {"http://evil.example:80", "k3y", "plugin:process|restart", Refuse},
        {"", "k3y", "plugin:app|name", Refuse},
        {"http://localhost:1430", "guess", "plugin:app|name", Drop},
        {"http://localhost:1430", "", "plugin:app|name", Drop},
    };
    // The key outranks the origin: the last two rows come from an admitted origin and are still
    // dropped, not refused. A refusal carries a text, which is compared as well.
    for (const Case& c : cases) {
        const CallVerdict verdict = quorlin::judgeCall(authority, key, {c.origin, c.key, c.command});
        EXPECT_EQ(verdict.kind, c.kind) << c.origin << " " << c.key << " " << c.command;
        EXPECT_EQ(verdict.scopes.size(), c.scopes) << c.origin << " " << c.command;
        if (c.kind == Refuse)
            EXPECT_EQ(verdict.refusal, "Command " + std::string(c.command) + " not allowed by ACL") << c.origin;
    }
}

TEST(BridgeCall, OnlyTheAdmittedOriginsGetTheBridge) {
    EXPECT_EQ(quorlin::bridgedOrigins(quorlin::config::buildCommandAuthority()),
              (std::vector<std::string>{"http://localhost:1430", "http://localhost:3000"}));
    // The port given to the builder takes the place of 1430, while 3000 stays. The vectors are
    // compared element by element, so the order of the origins is fixed too.
    EXPECT_EQ(quorlin::bridgedOrigins(quorlin::config::buildCommandAuthority(41234)),
              (std::vector<std::string>{"http://localhost:3000", "http://localhost:41234"}));
}

}  // namespace
