/*
 * Tests LoopbackFileServer over real sockets, comparing heads and bodies exactly with what the
 * file table holds. Most tests share one server and one table, built once for the suite, and send
 * raw request text through askOnce or a RawConnection, which can carry several requests in a row.
 * Tests that need a special table, a short timeout or an exhausted process start a server of their
 * own. The last of those runs its server in a forked child and steers it through two pipes.
 */
#include "embeddedTable.h"
#include "fileTableWriter.h"
#include "httpDate.h"
#include "loopbackServer.h"
#include "rawHttp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>

namespace {
using quorlin::EmbeddedFileTable;
using quorlin::LoopbackFileServer;
using quorlin::test::askOnce;
using quorlin::test::RawConnection;

// One server on a free port over the fixture front end for the whole suite.
class LoopbackServer : public ::testing::Test {
protected:
    // The server is given a reference to the table, so the table is made first and deleted last.
    // Port 0 lets the system choose, and port() tells the tests what it chose.
    static void SetUpTestSuite() {
        table_ = new EmbeddedFileTable(quorlin::embeddedFileTable());
        server_ = new LoopbackFileServer({0, "localhost"}, *table_);
    }
    static void TearDownTestSuite() {
        delete server_;
        delete table_;
    }
    static std::uint16_t port() { return server_->port(); }
    // The key must be in the table, because the optional is dereferenced without a check.
    static std::string file(const std::string& key) { return *table_->lookup_file(key); }

    static inline EmbeddedFileTable* table_ = nullptr;
    static inline LoopbackFileServer* server_ = nullptr;
};

// Builds the whole expected head of a 200 answer. Tests compare it as one string, so an extra
// header or a changed order fails too. The date is a fixed placeholder, and a chunked head has no
// Content-Length, which leaves size unused.
std::string hitHead(const std::string& version, const std::string& type, std::size_t size, bool chunked = false) {
    return "HTTP/" + version + " 200 OK\r\nServer: quorlin\r\nDate: <date>\r\nContent-Type: " + type +
           "\r\nCache-Control: no-cache\r\n" +
           (chunked ? std::string("Transfer-Encoding: chunked\r\n")
                    : "Content-Length: " + std::to_string(size) + "\r\n") +
           "\r\n";
}

// Extra headers must each end in \r\n, because the blank line that closes the request is added
// straight after them.
std::string get(const std::string& target, const std::string& version = "1.1", const std::string& headers = "") {
    return "GET " + target + " HTTP/" + version + "\r\nHost: localhost\r\n" + headers + "\r\n";
}

// A target that names no file is answered with the page and status 200, so the client side can
// route it. The type still follows the requested path, which is why /missing.svg returns the bytes
// of the page as image/svg+xml.
TEST_F(LoopbackServer, PathsResolveToTheirFilesAndTypes) {
    struct Case {
        const char* target;
        const char* key;
        const char* type;
    };
    // Rows cover three steps. Cleaning the path merges double slashes and turns backslashes, even
    // percent-encoded ones, into slashes. Completing it finds /docs/index.html for /docs, and the
    // .html file for /mobile-privacy-policy. A path with a parent step is not resolved:
    // /a/../version.json yields the page, not version.json.
    const Case cases[] = {
        {"/", "/index.html", "text/html"},
        {"/trade", "/index.html", "text/html"},
        {"/explorer/batches/12", "/index.html", "text/html"},
        {"/version.json?x=1&y#frag", "/version.json", "application/json"},
        {"http://localhost:1430/version.json", "/version.json", "application/json"},
        {"/assets//app.js", "/assets/app.js", "text/javascript"},
        {"/./assets/app.js", "/assets/app.js", "text/javascript"},
        {"/assets%2Fapp.js", "/assets/app.js", "text/javascript"},
        {"/assets%5capp.js", "/assets/app.js", "text/javascript"},
        {"/assets/app.js/", "/assets/app.js", "text/javascript"},
        {"/assets\\app.js", "/assets/app.js", "text/javascript"},
        {"/assets\\app.js?v=1", "/index.html", "text/html"},  // not a URI: the query stays in the path
        {"*", "/index.html", "text/html"},
        {"/mobile-privacy-policy", "/mobile-privacy-policy.html", "text/html"},
        {"/docs", "/docs/index.html", "text/html"},
        {"/docs/", "/docs/index.html", "text/html"},
        {"/docs/index", "/docs/index.html", "text/html"},
        {"/INDEX.HTML", "/index.html", "text/html"},
        {"/upper/case.js", "/index.html", "text/html"},
        {"/Upper/Case.js", "/Upper/Case.js", "text/javascript"},
        {"/missing.svg", "/index.html", "image/svg+xml"},
        {"/missing.js", "/index.html", "text/html"},
        {"/../index.html", "/index.html", "text/html"},
        {"/a/../version.json", "/index.html", "text/html"},
        {"/..%2Fversion.json", "/index.html", "text/html"},
        {"/favicon.ico", "/favicon.ico", "image/png"},
        {"/sounds/click.mp3", "/sounds/click.mp3", "audio/mpeg"},
        {"/sounds/m4a.mp3", "/sounds/m4a.mp3", "video/mp4"},
        {"/rive/loader.riv", "/rive/loader.riv", "text/html"},
        {"/index.html.gz", "/index.html.gz", "application/gzip"},
        {"/index.html.br", "/index.html.br", "text/html"},
        {"/sameorigin.html", "/sameorigin.html", "text/html"},
        {"/browserconfig.xml", "/browserconfig.xml", "text/xml"},
        {"/robots.txt", "/robots.txt", "text/plain"},
        {"/logo.svg", "/logo.svg", "image/svg+xml"},
        {"/assets/signer.wasm", "/assets/signer.wasm", "application/wasm"},
        {"/assets/inter.woff2", "/assets/inter.woff2", "application/font-woff"},
        {"/assets/intro.webm", "/assets/intro.webm", "video/webm"},
        {"/_headers", "/_headers", "text/html"},
        {"/.well-known/plain", "/.well-known/plain", "text/html"},
    };
    for (const Case& c : cases) {
        const auto answer = askOnce(port(), get(c.target));
        ASSERT_TRUE(answer) << c.target;
        const std::string body = file(c.key);
        EXPECT_EQ(answer->head, hitHead("1.1", c.type, body.size())) << c.target;
        EXPECT_EQ(answer->body, body) << c.target;
    }
}

// The expected body is spelled out instead of taken from file(). Each EF BF BD is the UTF-8 form
// of U+FFFD, the character that replaces bytes that are not valid UTF-8.
TEST_F(LoopbackServer, HtmlFilesAreSentAsValidUtf8) {
    const auto answer = askOnce(port(), get("/broken.html"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "<html><body>\xEF\xBF\xBD\xEF\xBF\xBD</body></html>\n");
}

// Without a TE preference, version 1.1 switches to chunks at 32,768 bytes, while 1.0 and 0.9 get a
// length whatever the size. A TE header can override the size in 1.1.
TEST_F(LoopbackServer, LengthFramingFollowsVersionSizeAndTe) {
    struct Case {
        const char* version;
        const char* key;
        const char* headers;
        bool chunked;
    };
    // The higher q value wins and a missing one counts as 1. So chunked at 0.5 against identity at
    // 0.8 gives a length even for the big file, and identity at 0.1 against plain chunked gives
    // chunks even for the small one. A TE header that names only trailers leaves the size rule in
    // force.
    const Case cases[] = {
        {"1.1", "/assets/big.js", "", true},     // 32,768 bytes
        {"1.1", "/assets/under.js", "", false},  // 32,767 bytes
        {"1.0", "/assets/big.js", "Connection: keep-alive\r\n", false},
        {"0.9", "/assets/big.js", "", false},
        {"1.1", "/assets/under.js", "TE: chunked\r\n", true},
        {"1.1", "/assets/big.js", "TE: identity\r\n", false},
        {"1.1", "/assets/big.js", "TE: chunked;q=0.5, identity;q=0.8\r\n", false},
        {"1.1", "/assets/under.js", "TE: identity;q=0.1, chunked\r\n", true},
        {"1.1", "/assets/under.js", "TE: chunked;q=0\r\n", false},
        {"1.1", "/assets/big.js", "TE: trailers\r\n", true},
        {"1.1", "/assets/big.js", "TE: trailers, identity;q=0\r\n", true},
    };
    for (const Case& c : cases) {
        const auto answer = askOnce(port(), get(c.key, c.version, c.headers));
        ASSERT_TRUE(answer) << c.key << " " << c.headers;
        const std::string body = file(c.key);
        EXPECT_EQ(answer->head, hitHead(c.version, "text/javascript", body.size(), c.chunked))
            << c.version << " " << c.key << " " << c.headers;
        // The body is the same under both framings, since the reader has already joined the
        // chunks.
        EXPECT_EQ(answer->body, body);
    }
}

// Looks at the bytes as sent. 8000 is hexadecimal for 32,768, so the first chunk holds the entire
// file, and the zero-length chunk after it marks the end.
TEST_F(LoopbackServer, ChunksCarryTheWholeBody) {
    const auto answer = askOnce(port(), get("/assets/big.js"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->rawBody.starts_with("8000\r\n"));
    EXPECT_TRUE(answer->rawBody.ends_with("\r\n0\r\n\r\n"));
}

// Version 1.1 stays open by default and 1.0 closes by default. Close wins over keep-alive when
// both are listed, tokens match in any letter case, and an Upgrade alone also ends the connection.
TEST_F(LoopbackServer, ConnectionRulesDecideWhetherTheNextRequestIsRead) {
    struct Case {
        const char* version;
        const char* headers;
        bool keeps;
    };
    const Case cases[] = {
        {"1.1", "", true},
        {"1.1", "Connection: close\r\n", false},
        {"1.1", "Connection: Upgrade\r\n", false},
        {"1.1", "Connection: foo, CLOSE\r\n", false},
        {"1.0", "", false},
        {"1.0", "Connection: Keep-Alive\r\n", true},
        {"1.0", "Connection: keep-alive, close\r\n", false},
        {"0.9", "", true},
    };
    for (const Case& c : cases) {
        RawConnection connection(port());
        connection.send(get("/version.json", c.version, c.headers));
        ASSERT_TRUE(connection.read()) << c.version << " " << c.headers;
        if (c.keeps) {
            // The second request repeats the version and headers of the first and asks for a
            // different file, so an answer to the first sent twice would not pass.
            connection.send(get("/robots.txt", c.version, c.headers));
            const auto second = connection.read();
            ASSERT_TRUE(second) << c.version << " " << c.headers;
            EXPECT_EQ(second->body, file("/robots.txt"));
        } else {
            EXPECT_TRUE(connection.closedByPeer()) << c.version << " " << c.headers;
        }
    }
}

// All three requests leave in one send, with the largest answer first. A server that answered as
// soon as each file was ready, or dropped what it had read beyond the first request, would fail
// here.
TEST_F(LoopbackServer, PipelinedRequestsAreAnsweredInOrder) {
    RawConnection connection(port());
    connection.send(get("/assets/big.js") + get("/version.json") + get("/robots.txt"));
    EXPECT_EQ(connection.read()->body, file("/assets/big.js"));
    EXPECT_EQ(connection.read()->body, file("/version.json"));
    EXPECT_EQ(connection.read()->body, file("/robots.txt"));
}

TEST_F(LoopbackServer, HeadGivesTheHeadersOfGetAndNoBody) {
    // One connection serves both HEAD requests, so body bytes after the first head would already
    // spoil the second.
    RawConnection connection(port());
    for (const char* key : {"/index.html", "/assets/big.js"}) {
        connection.send("HEAD " + std::string(key) + " HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto head = connection.read(true);
        ASSERT_TRUE(head);
        // The GET body gives the size the head must announce. As with GET, a file of 32,768 bytes
        // or more is announced as chunked, though no chunk follows.
        const std::string body = file(key);
        EXPECT_EQ(head->head,
                  hitHead("1.1", key[1] == 'i' ? "text/html" : "text/javascript", body.size(), body.size() >= 32768));
    }
    // No stray body bytes: the next answer parses cleanly.
    connection.send(get("/robots.txt"));
    EXPECT_EQ(connection.read()->body, file("/robots.txt"));
}

// An unknown method such as BREW gets the same answer as GET. What does matter is the request
// body: it has to be consumed, or its bytes would be taken for the start of the next request.
TEST_F(LoopbackServer, TheMethodIsNotExamined) {
    for (const char* method : {"POST", "PUT", "DELETE", "BREW"}) {
        RawConnection connection(port());
        connection.send(std::string(method) + " /version.json HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc");
        const auto answer = connection.read();
        ASSERT_TRUE(answer) << method;
        EXPECT_EQ(answer->head, hitHead("1.1", "application/json", file("/version.json").size())) << method;
    }
    // A body well past the read buffer is read through and the connection goes on.
    RawConnection connection(port());
    connection.send("POST /robots.txt HTTP/1.1\r\nContent-Length: 500000\r\n\r\n" + std::string(500000, 'p'));
    EXPECT_EQ(connection.read()->body, file("/robots.txt"));
    // The same with a chunked request body: one chunk of three bytes, then the zero chunk that
    // ends it. The plain GET after it shows that nothing was left over.
    connection.send("POST /robots.txt HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
    EXPECT_EQ(connection.read()->body, file("/robots.txt"));
    connection.send(get("/version.json"));
    EXPECT_EQ(connection.read()->body, file("/version.json"));
}

// The answer is written as HTTP/1.1 whatever version was asked for. Unlike the 400 answers tested
// next, it leaves the connection usable.
TEST_F(LoopbackServer, NewerVersionsGet505AndTheConnectionGoesOn) {
    const std::string text = "This server only supports HTTP versions 1.0 and 1.1";
    for (const char* version : {"2.0", "3.0"}) {
        RawConnection connection(port());
        connection.send(get("/", version));
        const auto answer = connection.read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->head,
                  "HTTP/1.1 505 HTTP Version Not Supported\r\nServer: quorlin\r\nDate: <date>\r\n"
                  "Content-Type: text/plain; charset=UTF-8\r\nContent-Length: " +
                      std::to_string(text.size()) + "\r\n\r\n");
        EXPECT_EQ(answer->body, text);
        connection.send(get("/robots.txt"));
        const auto next = connection.read();
        ASSERT_TRUE(next) << version;
        EXPECT_EQ(next->body, file("/robots.txt"));
    }
}

TEST_F(LoopbackServer, MalformedRequestsGet400AndAreClosed) {
    const std::string bad11 =
        "HTTP/1.1 400 Bad Request\r\nServer: quorlin\r\nDate: <date>\r\nContent-Length: 0\r\n\r\n";
    // Versions 1.2 and 4.0 are malformed here, whereas 2.0 and 3.0 get 505 above. The answer uses
    // 1.1 unless the request line was readable as 1.0 before the fault, as in the row with a bad
    // header. The last two rows exceed size limits: a 20,000-byte header value, and a
    // 2,000,000-byte body, where 500,000 bytes were still accepted above.
    const std::pair<std::string, std::string> cases[] = {
        {"GET / HTTP/1.2\r\n\r\n", bad11},
        {"GET / HTTP/4.0\r\n\r\n", bad11},
        {"GET / HTTP/1\r\n\r\n", bad11},
        {"GET / HTTP/10.0\r\n\r\n", bad11},
        {"GET / http/1.1\r\n\r\n", bad11},
        {"GET /\r\n\r\n", bad11},
        {"garbage\r\n\r\n", bad11},
        {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", bad11},
        {"GET / HTTP/1.0\r\nNo colon here\r\n\r\n",
         "HTTP/1.0 400 Bad Request\r\nServer: quorlin\r\nDate: <date>\r\nContent-Length: 0\r\n\r\n"},
        {"GET / HTTP/1.1\r\nContent-Length: x\r\n\r\n", bad11},
        {"GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", bad11},
        {"POST / HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n" + std::string(2000000, 'b'), bad11},
    };
    // Messages show just the first 40 bytes, since two of the requests are very long.
    for (const auto& [request, head] : cases) {
        RawConnection connection(port());
        connection.send(request);
        const auto answer = connection.read();
        ASSERT_TRUE(answer) << request.substr(0, 40);
        EXPECT_EQ(answer->head, head) << request.substr(0, 40);
        EXPECT_TRUE(connection.closedByPeer()) << request.substr(0, 40);
    }
}

TEST_F(LoopbackServer, ExpectOtherThanContinueGets417) {
    // The refused connection must also close.
    RawConnection refused(port());
    refused.send(get("/", "1.1", "Expect: something\r\n"));
    const auto answer = refused.read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->head,
              "HTTP/1.1 417 Expectation Failed\r\nServer: quorlin\r\nDate: <date>\r\nContent-Length: 0\r\n\r\n");
    EXPECT_TRUE(refused.closedByPeer());

    RawConnection accepted(port());
    // The body is held back until the interim answer arrives, as a client using Expect does. The
    // value is matched in any letter case.
    accepted.send("POST /robots.txt HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 4\r\n\r\n");
    const auto interim = accepted.read();
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->head, "HTTP/1.1 100 Continue\r\n\r\n");
    // Only now is the body due; the real answer follows on the same connection.
    accepted.send("body");
    const auto final = accepted.read();
    ASSERT_TRUE(final);
    EXPECT_EQ(final->body, file("/robots.txt"));
}

TEST_F(LoopbackServer, AStalledOrBrokenClientDoesNotHoldUpOthers) {
    RawConnection stalled(port());
    stalled.send("GET / HTTP/1.1\r\nHost: x\r\n");  // never finishes
    // This client asks for the big file and never reads the answer. Both connections stay open
    // through the loop, so the 20 requests have to be served beside them.
    RawConnection reset(port());
    reset.send("GET /assets/big.js HTTP/1.1\r\n\r\n");
    for (int i = 0; i < 20; ++i) {
        const auto answer = askOnce(port(), get("/version.json"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, file("/version.json"));
    }
}

// Each of 16 threads keeps one connection and alternates between a chunked file and a route that
// falls back to the page, so answers mixed up between clients would show as wrong bodies. Threads
// only count successes, and the total is checked after the joins: 16 * 20 = 320.
TEST_F(LoopbackServer, ManyClientsAtOnceAllGetTheirFiles) {
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int c = 0; c < 16; ++c) {
        clients.emplace_back([&] {
            RawConnection connection(port());
            for (int i = 0; i < 20; ++i) {
                connection.send(get(i % 2 ? "/assets/big.js" : "/trade"));
                const auto answer = connection.read();
                if (answer && answer->body == file(i % 2 ? "/assets/big.js" : "/index.html")) ++good;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(good, 16 * 20);
}

// The first attempt takes the port the suite's server already holds. The second uses a host name
// under .invalid, a domain reserved so that it does not resolve. Both must surface as
// ServerBindError from the constructor.
TEST_F(LoopbackServer, ATakenPortFailsToSpawn) {
    try {
        LoopbackFileServer second({port(), "localhost"}, *table_);
        FAIL() << "bound a taken port";
    } catch (const quorlin::ServerBindError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Unable to spawn server: ")) << e.what();
    }
    EXPECT_THROW(LoopbackFileServer({1, "no-such-host.invalid"}, *table_), quorlin::ServerBindError);
}

// A REST call that reached the file server gets 404, never the page: the
// page with 200 would read to the caller as a broken answer of the exchange.
TEST_F(LoopbackServer, RestPathsWithoutAFileGet404) {
    // An api segment counts when something follows it, at the start of the path or deeper, as in
    // /explorer/api/blocks/1. Escapes are decoded before the check, so /api%2Fv1%2Faccount is
    // caught as well. The method makes no difference.
    for (const char* request : {"GET /api/v1/orderBookDetails?filter=all", "POST /api/v1/sendTx",
                                "GET /explorer/api/blocks/1", "GET /api%2Fv1%2Faccount", "HEAD /api/v1/account"}) {
        const auto answer = askOnce(port(), std::string(request) + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
        ASSERT_TRUE(answer) << request;
        EXPECT_EQ(answer->head,
                  "HTTP/1.1 404 Not Found\r\nServer: quorlin\r\nDate: <date>\r\nContent-Length: 0\r\n\r\n")
            << request;
        EXPECT_EQ(answer->body, "") << request;
    }
    // routes and files with "api" elsewhere in their names still load the page
    for (const char* target : {"/apikeys", "/trade/api", "/api"}) {
        const auto answer = askOnce(port(), get(target));
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->body, file("/index.html")) << target;
    }
}

// The page is listed in this table, but its stream cannot be decompressed, so the lookup reports
// it absent and the fallback has nothing to send. The other file is still served, which shows that
// the fault stays with that request.
TEST(LoopbackServerMiss, WithoutThePageAMissGets500) {
    const std::string blob = quorlin::writeFileTable(
        {{"/only.js", quorlin::brotliCompress("x", 1), 1}, {"/index.html", "not a brotli stream", 100}});
    const EmbeddedFileTable table(blob);
    LoopbackFileServer server({0, "localhost"}, table);
    const auto answer = askOnce(server.port(), get("/trade"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->head,
              "HTTP/1.1 500 Internal Server Error\r\nServer: quorlin\r\nDate: <date>\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(askOnce(server.port(), get("/only.js"))->body, "x");
}

// A client that opens a connection and then sends nothing, or only part of
// a request, loses it after the idle timeout; one that keeps asking keeps it.
TEST(LoopbackServerLimits, IdleAndHalfSentConnectionsAreClosedAfterTheTimeout) {
    const EmbeddedFileTable table(quorlin::embeddedFileTable());
    // The third setting is the idle timeout, cut to 300 ms to keep the test short.
    LoopbackFileServer server({0, "localhost", std::chrono::milliseconds(300)}, table);
    // The rows stop at successive stages of a request: before any byte, in the request line, in
    // the headers and in the body. The timeout has to cover them all.
    const std::pair<const char*, std::string> cases[] = {
        {"nothing sent", ""},
        {"half a request line", "GET /version.js"},
        {"headers never ended", "GET / HTTP/1.1\r\nHost: x\r\n"},
        {"body never ended", "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"},
    };
    for (const auto& [name, bytes] : cases) {
        RawConnection connection(server.port());
        if (!bytes.empty()) connection.send(bytes);
        EXPECT_TRUE(connection.closedByPeer()) << name;
    }

    // A header dripped a line at a time gets no more than the timeout in all.
    RawConnection dripping(server.port());
    dripping.send("GET /version.json HTTP/1.1\r\n");
    // Ten steps of 100 ms make about a second, while no single gap reaches 300 ms. A timer
    // restarted by every received line would never fire, so this passes only if the limit covers
    // the request as a whole.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        dripping.send("X-Drip: " + std::to_string(i) + "\r\n");
    }
    dripping.send("\r\n");
    EXPECT_FALSE(dripping.read()) << "a dripped request was answered";

    // A finished request does not exempt a connection: it is closed once it stays idle afterwards.
    RawConnection answered(server.port());
    answered.send(get("/version.json"));
    ASSERT_TRUE(answered.read());
    EXPECT_TRUE(answered.closedByPeer()) << "idle after an answer";

    // The counterpart: five requests 150 ms apart span about 750 ms, well over the timeout, but
    // each pause is below it. The time must therefore start afresh after an answer.
    RawConnection busy(server.port());
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        busy.send(get("/robots.txt"));
        const auto answer = busy.read();
        ASSERT_TRUE(answer) << "request " << i;
    }
}

// Out of descriptors, a failed accept is retried after a pause instead of at
// once. The server runs in a child whose descriptors are used up; the child
// measures its own CPU time while connections wait, then frees them.
TEST(LoopbackServerLimits, AcceptBacksOffWhileOutOfDescriptorsAndServesAgain) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer runtime opens a pipe to check memory as it goes; with no
    // descriptor left it reports errors that are not there.
    GTEST_SKIP() << "needs a process whose every descriptor can be used up";
#endif
    // toParent carries the port number and later the CPU time. toChild carries one go byte, and
    // its closing tells the child to finish.
    int toParent[2], toChild[2];
    // Close-on-exec, so no other process started meanwhile keeps a pipe end open.
    ASSERT_EQ(pipe2(toParent, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(toChild, O_CLOEXEC), 0);
    // The table and server are created after the fork, so the server's work happens in the child
    // and counts towards the child's CPU time.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(toParent[0]);
        // The child must drop its own copy of this write end, or it would never see the pipe close
        // when the parent lets go.
        close(toChild[1]);
        const EmbeddedFileTable table(quorlin::embeddedFileTable());
        LoopbackFileServer server({0, "localhost"}, table);
        const std::uint16_t port = server.port();
        // Lower the limit near what is open, then take every descriptor left.
        const int highest = dup(0);
        // The limit is one above the highest number allowed, so a highest descriptor of 10 permits
        // numbers up to 25. This keeps the filling loop short whatever limit was inherited.
        rlimit limit{static_cast<rlim_t>(highest + 16), static_cast<rlim_t>(highest + 16)};
        setrlimit(RLIMIT_NOFILE, &limit);
        std::vector<int> fillers{highest};
        for (int fd; (fd = dup(0)) >= 0;) fillers.push_back(fd);
        char go = 0;
        // The port is sent only once the descriptors are used up, so the parent cannot connect
        // earlier. The read then blocks until the clients are queued. Leaving through _exit keeps
        // the child from running the exit handlers and flushing the buffers it copied from the
        // parent.
        if (write(toParent[1], &port, sizeof port) != sizeof port || read(toChild[0], &go, 1) != 1) _exit(2);
        // RUSAGE_SELF adds up the whole process, so work on other threads is measured while this
        // one sleeps.
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        getrusage(RUSAGE_SELF, &after);
        const auto micros = [](const rusage& r) {
            return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000000L + r.ru_utime.tv_usec + r.ru_stime.tv_usec;
        };
        const long busyMicros = micros(after) - micros(before);
        // Frees the descriptors before reporting, which lets the server accept the waiting
        // connections.
        for (int fd : fillers) close(fd);
        if (write(toParent[1], &busyMicros, sizeof busyMicros) != sizeof busyMicros) _exit(2);
        // No byte is expected here. When the parent closes its end, poll returns with a hangup,
        // which it reports without being asked.
        pollfd done{toChild[0], POLLIN, 0};
        (void)poll(&done, 1, 20000);  // serve until the parent is done, never forever
        _exit(0);
    }
    // With the parent's own write end closed, a child that dies early shows up as end of file
    // instead of a read that never returns.
    close(toParent[1]);
    close(toChild[0]);
    std::uint16_t port = 0;
    ASSERT_EQ(read(toParent[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = 0; i < 3; ++i) {
        // Connecting works although the server cannot accept: the kernel completes the handshake
        // and queues the connection on the listening socket.
        waiting.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(waiting.back()->connected());
        waiting.back()->send(get("/version.json"));
    }
    // Sent after the three connections are queued, so the measured second has accepts that are
    // failing.
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    pollfd measured{toParent[0], POLLIN, 0};
    // The child needs about a second. After 20 it is killed and reaped, so that a hung server does
    // not outlive the test.
    if (poll(&measured, 1, 20000) != 1) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FAIL() << "the server process did not report";
    }
    // Counted in microseconds: 250,000 is a quarter of the measured second, whereas a loop that
    // never paused would come near 1,000,000.
    long busyMicros = 0;
    ASSERT_EQ(read(toParent[0], &busyMicros, sizeof busyMicros), static_cast<ssize_t>(sizeof busyMicros));
    // A retry at once keeps a core busy for the whole second.
    EXPECT_LT(busyMicros, 250000) << "CPU time while out of descriptors";
    // These are the connections made during the shortage, not new ones, so the server must have
    // gone back to accepting and lost none of them.
    for (auto& connection : waiting) {
        const auto answer = connection->read();
        ASSERT_TRUE(answer) << "not served once descriptors were free";
        EXPECT_TRUE(answer->head.starts_with("HTTP/1.1 200 OK"));
    }
    // Closing this end wakes the child from its poll, so it has to come before waitpid. Exit
    // status 0 then rules out the early exits with 2.
    close(toChild[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(toParent[0]);
}

// The form has a fixed width, with the day padded to two digits and the zone written as GMT. Time
// 0 checks the start of the epoch, a Thursday.
TEST(HttpDate, IsImfFixdate) {
    EXPECT_EQ(quorlin::httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(quorlin::httpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
}

}  // namespace
