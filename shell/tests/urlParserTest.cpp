// The URL standard's parser on absolute URLs of non-special schemes: cases
// from the standard's own test data that apply without a base URL, and the
// host's launch-link examples.
#include "urlParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
    const char* input;
    std::optional<std::string> href;  // none: the input is no URL
};

const Case kCases[] = {
    // Scheme: lower-cased; must start with a letter; without ":" nothing parses.
    {"QUORLIN://trade/ETH", "quorlin://trade/ETH"},
    {"  quorlin:open\n", "quorlin:open"},
    {"quor\tli\nn:x", "quorlin:x"},
    {"", std::nullopt},
    {"quorlin", std::nullopt},
    {"1a:x", std::nullopt},
    {":x", std::nullopt},
    {"ab$:x", std::nullopt},
    // Opaque paths keep what is not a C0 control; a space before "?" or "#" is written encoded.
    {"quorlin:%zz", "quorlin:%zz"},
    {"quorlin:<x>", "quorlin:<x>"},
    {"quorlin:a b", "quorlin:a b"},
    {"quorlin:a ?q", "quorlin:a%20?q"},
    {"quorlin:", "quorlin:"},
    {"a:\t foo.com", "a: foo.com"},
    {"lolscheme:x x#x x", "lolscheme:x x#x%20x"},
    {"sc:\\../", "sc:\\../"},
    {"sc::a@example.net", "sc::a@example.net"},
    // Opaque hosts: percent-encoded, case kept; forbidden host code points fail.
    {"sc://ñ", "sc://%C3%B1"},
    {"sc://ñ?x", "sc://%C3%B1?x"},
    {"sc://ñ#x", "sc://%C3%B1#x"},
    {"sc://?", "sc://?"},
    {"sc://#", "sc://#"},
    {"sc://%/", "sc://%/"},
    {"quorlin://TRADE/ETH", "quorlin://TRADE/ETH"},
    {"sc://\x1F!\"$&'()*+,-.;=_`{}~/", "sc://%1F!\"$&'()*+,-.;=_`{}~/"},
    {"sc:// /", std::nullopt},
    {"sc://a<b", std::nullopt},
    {"sc://a^b", std::nullopt},
    {"sc://a|b", std::nullopt},
    {"sc://]", std::nullopt},
    {"sc://@/", std::nullopt},
    {"sc://te@s:t@/", std::nullopt},
    {"sc://:/", std::nullopt},
    // User information and ports.
    {"sc://user:pa ss@x/", "sc://user:pa%20ss@x/"},
    {"sc://user:@x", "sc://user@x"},
    {"sc://:pass@x", "sc://:pass@x"},
    {"sc://x:65535", "sc://x:65535"},
    {"sc://x:00012/", "sc://x:12/"},
    {"sc://x:65536", std::nullopt},
    {"sc://x:1a", std::nullopt},
    // IPv6 hosts, compressed on the way out.
    {"sc://[::1]/", "sc://[::1]/"},
    {"sc://[0:0:0:0:0:0:0:1]", "sc://[::1]"},
    {"sc://[::127.0.0.1]", "sc://[::7f00:1]"},
    {"sc://[1:0:0:2::3:0]", "sc://[1::2:0:0:3:0]"},
    {"sc://[1:2]", std::nullopt},
    {"sc://[::1", std::nullopt},
    {"sc://[::01.2.3.4]", std::nullopt},
    // Paths: dot segments, percent-encoding, and "/." before a path that would read as a host.
    {"quorlin://trade/ETH/../BTC", "quorlin://trade/BTC"},
    {"sc://x/a/%2E%2e/b", "sc://x/b"},
    {"sc://x/./a", "sc://x/a"},
    {"sc:/../", "sc:/"},
    {"sc://x/a b^{}`?", "sc://x/a%20b%5E%7B%7D%60?"},
    {"non-spec:/.//", "non-spec:/.//"},
    {"non-spec:/..//", "non-spec:/.//"},
    {"non-spec:/a/..//", "non-spec:/.//"},
    {"non-spec:/.//path", "non-spec:/.//path"},
    {"non-spec:/..//path", "non-spec:/.//path"},
    {"non-spec:/a/..//path", "non-spec:/.//path"},
    // Query and fragment sets.
    {"sc://x?a b\"<>`", "sc://x?a%20b%22%3C%3E`"},
    {"sc://x#a b\"<>`", "sc://x#a%20b%22%3C%3E%60"},
    {"quorlin://trade/ETH?side=buy", "quorlin://trade/ETH?side=buy"},
    // Special schemes carry domain hosts, which this parser does not read.
    {"https://quorlin.example/", std::nullopt},
    {"FILE:///x", std::nullopt},
};

TEST(UrlParser, ReadsAndSerialisesAsTheUrlStandardDoes) {
    for (const Case& c : kCases) {
        const auto url = quorlin::parseUrl(c.input);
        if (!c.href) {
            EXPECT_FALSE(url) << c.input << " -> " << (url ? url->href() : "");
        } else {
            ASSERT_TRUE(url) << c.input;
            EXPECT_EQ(url->href(), *c.href) << c.input;
        }
    }
}

TEST(UrlParser, KeepsTheParts) {
    const auto url = quorlin::parseUrl("quorlin://u:p@trade:8/ETH/x?side=buy#f");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "quorlin");
    EXPECT_EQ(url->username, "u");
    EXPECT_EQ(url->password, "p");
    EXPECT_EQ(url->host, "trade");
    EXPECT_EQ(url->port, 8);
    EXPECT_EQ(url->path, (std::vector<std::string>{"ETH", "x"}));
    EXPECT_EQ(url->query, "side=buy");
    EXPECT_EQ(url->fragment, "f");
}

}  // namespace
