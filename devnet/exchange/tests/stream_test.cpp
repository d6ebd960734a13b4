// The stream over real sockets: handshake, acknowledgement by snapshot, both
// encodings, book deltas that replay onto the snapshot, batching and errors.
#include <gtest/gtest.h>

#include <boost/asio/write.hpp>
#include <map>

#include "stream/stream_session.hpp"
#include "test_client.hpp"

namespace qdx::test {
namespace {

using namespace std::chrono_literals;
constexpr int64_t kNow = 1'765'000'000'000;

// The fixed seed repeats the same market data on each run. Market time moves only when a test
// advances `clock`, while `tick_ms` sets how soon the server acts on it: small for tests that wait
// for updates, huge for those that need silence.
ServerOptions options(const ManualClock& clock, int tick_ms = 5) {
  ServerOptions o;
  o.seed = 3;
  o.clock = clock.clock();
  o.tick_ms = tick_ms;
  return o;
}

// Without `flush` the field is left out entirely, so the server's own default applies. The
// interval travels as text, as in "250".
Json subscribe(const std::string& channel, std::optional<std::string> flush = std::nullopt) {
  Json m{{"type", "subscribe"}, {"channel", channel}};
  if (flush) m["flush_interval"] = *flush;
  return m;
}

// One side of a book as price text -> size text.
using Side = std::map<long double, std::string>;
// Levels are keyed by number, so "3100.5" and "3100.50" meet at one level, while sizes stay text
// and compare exactly.
struct TextBook {
  Side asks, bids;
};

// Serves snapshots and deltas alike: a listed price is set to its new size, a size of "0" removes
// it, and unlisted prices keep what they had. Applied to an empty book, a snapshot becomes that
// book.
void applyLevels(TextBook& book, const Json& order_book) {
  for (const auto& [key, side] : {std::pair{"asks", &book.asks}, std::pair{"bids", &book.bids}})
    for (const auto& level : order_book[key]) {
      const long double price = std::stold(level["price"].get<std::string>());
      const std::string size = level["size"].get<std::string>();
      if (size == "0") {
        side->erase(price);
      } else {
        (*side)[price] = size;
      }
    }
}

TEST(Stream, GreetsWithASessionIdAndAnswersPings) {
  ManualClock clock(kNow);
  RunningServer server(options(clock));
  // Two clients are connected at once, so the different ids below belong to live sessions of the
  // same server.
  StreamClient a(server.port()), b(server.port());
  auto hello_a = a.next(), hello_b = b.next();
  ASSERT_TRUE(hello_a && hello_b);
  EXPECT_EQ((*hello_a)["type"], "connected");
  EXPECT_FALSE((*hello_a)["session_id"].get<std::string>().empty());
  EXPECT_NE((*hello_a)["session_id"], (*hello_b)["session_id"]);
  a.send(Json{{"type", "ping"}});
  auto pong = a.next();
  ASSERT_TRUE(pong);
  EXPECT_EQ(*pong, (Json{{"type", "pong"}}));
  // Had the server answered this pong, that answer would come before the reply to the next ping
  // and fail the check.
  a.send(Json{{"type", "pong"}});  // answers to our pings are taken silently
  a.send(Json{{"type", "ping"}});
  EXPECT_EQ((*a.next())["type"], "pong");
}

TEST(Stream, AcknowledgesEverySubscribeWithASnapshot) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 1000));
  StreamClient c(server.port());
  // The greeting is the first frame of each connection and is read away here, so that later reads
  // start at the answers.
  c.next();
  struct Case {
    const char* channel;
    const char* type;
    const char* wire;
    const char* payload;
  };
  // Clients subscribe with a slash and the server names the channel with a colon. The message type
  // drops tier, market and resolution: order_book@tier2/1 is answered as subscribed/order_book on
  // order_book@tier2:1.
  for (const Case& k :
       {Case{"market_stats/all", "subscribed/market_stats", "market_stats:all", "market_stats"},
        Case{"spot_market_stats/all", "subscribed/spot_market_stats", "spot_market_stats:all", "spot_market_stats"},
        Case{"asset_stats/all", "subscribed/asset_stats", "asset_stats:all", "asset_stats"},
        Case{"height", "subscribed/height", "height", "height"},
        Case{"trade_fe/0", "subscribed/trade_fe", "trade_fe:0", "trades"},
        Case{"order_book@tier2/1", "subscribed/order_book", "order_book@tier2:1", "order_book"},
        Case{"candle/0/1m", "subscribed/candle", "candle:0:1m", "candles"},
        Case{"mark_price_candle/2/1h", "subscribed/mark_price_candle", "mark_price_candle:2:1h", "candles"}}) {
    // The second round subscribes to a channel that is already active and must get a full snapshot
    // again, which is how a client can resynchronise.
    for (int repeat = 0; repeat < 2; ++repeat) {
      c.send(subscribe(k.channel, std::string("250")));
      // Channels subscribed earlier in the loop may send updates in between, so this looks for the
      // type and does not take just the next frame.
      auto m = c.nextOfType(k.type);
      ASSERT_TRUE(m) << k.channel << " repeat " << repeat;
      EXPECT_EQ((*m)["channel"], k.wire);
      EXPECT_TRUE(m->contains(k.payload)) << m->dump();
    }
  }
  c.send(subscribe("market_stats/all"));
  auto stats = c.nextOfType("subscribed/market_stats");
  const Json& eth = (*stats)["market_stats"]["0"];
  // Prices, rates and open interest are decimal strings, while the daily figures below are JSON
  // numbers; a client that parses them strictly depends on the difference.
  for (const char* field :
       {"mark_price", "index_price", "mid_price", "last_trade_price", "open_interest", "open_interest_limit",
        "current_funding_rate", "funding_clamp_small", "funding_clamp_big", "daily_price_change"})
    EXPECT_TRUE(eth[field].is_string()) << field;
  for (const char* field :
       {"daily_price_high", "daily_price_low", "daily_base_token_volume", "daily_quote_token_volume"})
    EXPECT_TRUE(eth[field].is_number()) << field;
  EXPECT_FALSE((*stats)["market_stats"].contains("2048"));
  // Open interest is one side in US dollars: the same range for a market at thousands (ETH) as for
  // one at cents (DOGE), where base units would differ ten thousandfold.
  for (const char* id : {"0", "3"}) {
    const double usd = std::stod((*stats)["market_stats"][id]["open_interest"].get<std::string>());
    EXPECT_GE(usd, 500'000.0) << id;
    EXPECT_LE(usd, 6'050'000.0) << id;
  }

  c.send(subscribe("trade_fe/0"));
  auto trades = c.nextOfType("subscribed/trade_fe");
  ASSERT_FALSE((*trades)["trades"].empty());
  // An empty result means that the trade agrees with the named model; the candle below is checked
  // in the same way.
  EXPECT_TRUE(modelMismatches((*trades)["trades"][0], "Trade").empty());
  EXPECT_TRUE((*trades)["liquidation_trades"].is_array());
  c.send(subscribe("candle/0/1m"));
  auto candle = c.nextOfType("subscribed/candle");
  EXPECT_TRUE(modelMismatches((*candle)["candles"][0], "CandleBar").empty());
}

TEST(Stream, JsonAndMessagePackFramesCarryTheSameContent) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 60'000));  // no ticks: the content stays put
  StreamClient json(server.port(), "?encoding=json&readonly=true");
  StreamClient packed(server.port(), "?encoding=msgpack&readonly=true&server=auth");
  ASSERT_TRUE(json.next());
  ASSERT_TRUE(packed.next());
  EXPECT_FALSE(json.lastWasBinary());
  EXPECT_TRUE(packed.lastWasBinary());
  for (const char* channel : {"order_book@tier2/0", "market_stats/all", "trade_fe/2", "candle/1/5m", "height"}) {
    json.send(subscribe(channel));
    packed.send(subscribe(channel));
    // With ticks out of the way the next frame on each connection is the answer to its own
    // subscribe. The comparison is made on the decoded content, not on the bytes.
    auto a = json.next(), b = packed.next();
    ASSERT_TRUE(a && b) << channel;
    EXPECT_TRUE(packed.lastWasBinary());
    EXPECT_EQ(*a, *b) << channel;
  }
  // Errors too come in the session's encoding.
  packed.send(subscribe("nope"));
  auto err = packed.next();
  ASSERT_TRUE(err);
  EXPECT_TRUE(packed.lastWasBinary());
  EXPECT_EQ((*err)["type"], "error");
}

TEST(Stream, RefusesAHandshakeWithAnUnknownEncoding) {
  ManualClock clock(kNow);
  RunningServer server(options(clock));
  // The client performs the handshake in its constructor, so the refusal surfaces as an exception
  // there. The plain request after it shows that the server still answers.
  EXPECT_THROW(StreamClient(server.port(), "?encoding=xml"), boost::system::system_error);
  EXPECT_EQ(get(server.port(), "/").status, 200);
}

// The parameter is the flush interval in milliseconds as text; an empty one subscribes without the
// field.
class BookReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(BookReplay, DeltasReplayedOntoTheSnapshotEqualTheNextSnapshot) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 2));
  StreamClient c(server.port());
  c.next();
  const std::string flush = GetParam();
  c.send(flush.empty() ? subscribe("order_book@tier2/0") : subscribe("order_book@tier2/0", flush));
  auto first = c.nextOfType("subscribed/order_book");
  ASSERT_TRUE(first);
  TextBook book;
  // Starting from an empty book, the snapshot is the base that the deltas change.
  applyLevels(book, (*first)["order_book"]);
  int updates = 0;
  const auto started = std::chrono::steady_clock::now();
  while (updates < 25) {
    // Ten book steps: some level surely changed.
    clock.advance(10 * kBookStepMs);
    // This is the only subscription, so the next frame must be a book update; a stray frame of
    // another type fails the test.
    auto m = c.next();
    ASSERT_TRUE(m);
    ASSERT_EQ((*m)["type"], "update/order_book");
    ASSERT_EQ((*m)["channel"], "order_book@tier2:0");
    applyLevels(book, (*m)["order_book"]);
    ++updates;
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Subscribing again yields a fresh snapshot to compare with the replayed book.
  c.send(subscribe("order_book@tier2/0"));
  while (true) {
    auto m = c.next();
    ASSERT_TRUE(m);
    if ((*m)["type"] == "update/order_book") {
      // Updates sent before the new snapshot are still on their way and must be applied in order,
      // since the snapshot already contains their changes.
      applyLevels(book, (*m)["order_book"]);
      continue;
    }
    ASSERT_EQ((*m)["type"], "subscribed/order_book");
    TextBook fresh;
    applyLevels(fresh, (*m)["order_book"]);
    // Both prices and size texts must match, so a missed removal or a stale size shows up here.
    EXPECT_EQ(book.asks, fresh.asks);
    EXPECT_EQ(book.bids, fresh.bids);
    EXPECT_EQ(fresh.asks.size(), 20u);
    break;
  }
  if (!flush.empty()) {
    // The first of the 25 updates may come at once, so only the 24 gaps between them count: 24 *
    // 40 = 960 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(24 * 40));  // at most one message per interval
  }
}

INSTANTIATE_TEST_SUITE_P(Stream, BookReplay, ::testing::Values("", "40"));

// The control port thins one side of a book: subscribers get the delta a real book change
// sends, the clock keeps the side as set, REST and matching read the same book, and a
// reset gives the full depth back.
TEST(Stream, AControlledBookSideIsPushedAsADeltaAndHeldUntilReset) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 2));
  auto control = [&](const std::string& target) { return httpRequest(server.controlPort(), "POST", target); };
  StreamClient c(server.port());
  c.next();
  c.send(subscribe("order_book@tier2/0"));
  auto first = c.nextOfType("subscribed/order_book");
  ASSERT_TRUE(first);
  TextBook book;
  applyLevels(book, (*first)["order_book"]);
  ASSERT_EQ(book.bids.size(), size_t(kBookDepth));
  // A copy is kept because the deltas change `book`. The clock stands still until the bids are
  // emptied, so the asks must then equal it exactly.
  const Side asks = book.asks;
  // An ASSERT inside a lambda leaves only the lambda, so a missing update fails the test but does
  // not stop it.
  auto nextUpdate = [&] {
    auto m = c.nextOfType("update/order_book");
    ASSERT_TRUE(m);
    applyLevels(book, (*m)["order_book"]);
  };
  // Counts the bids that REST shows; the limit of 50 is above the book's depth, so the count
  // covers the whole side.
  auto restBids = [&] {
    return get(server.port(), "/api/v1/orderBookOrders?market_id=0&limit=50").json()["bids"].size();
  };

  const HttpResult emptied = control("/market/book?market_id=0&side=bids&levels=0");
  ASSERT_EQ(emptied.status, 200);
  // The answer lists the sides under control by market id: market "0" has its bids held at 0
  // levels.
  EXPECT_EQ(emptied.json()["book_levels"], (Json{{"0", {{"bids", 0}}}}));
  nextUpdate();
  EXPECT_TRUE(book.bids.empty());
  EXPECT_EQ(book.asks, asks);  // the other side is untouched
  EXPECT_EQ(restBids(), 0u);
  clock.advance(10 * kBookStepMs);  // the clock moves the book, the side stays empty
  nextUpdate();
  // By now the asks have moved with the clock, so only their number is checked, not their prices.
  EXPECT_TRUE(book.bids.empty());
  EXPECT_EQ(book.asks.size(), size_t(kBookDepth));

  ASSERT_EQ(control("/market/book?market_id=0&side=bids&levels=2").status, 200);
  nextUpdate();
  EXPECT_EQ(book.bids.size(), 2u);
  EXPECT_EQ(restBids(), 2u);
  // A new snapshot must show the thinned side too, and must equal what the deltas built up.
  c.send(subscribe("order_book@tier2/0"));
  auto fresh = c.nextOfType("subscribed/order_book");
  ASSERT_TRUE(fresh);
  TextBook snapshot;
  applyLevels(snapshot, (*fresh)["order_book"]);
  EXPECT_EQ(snapshot.bids, book.bids);

  // The reset empties the list of controlled sides, and subscribers get the restored bids as an
  // ordinary delta.
  const HttpResult reset = control("/faults/reset");
  EXPECT_EQ(reset.json()["book_levels"], Json::object());
  nextUpdate();
  EXPECT_EQ(book.bids.size(), size_t(kBookDepth));

  // Without `levels` a side gets its full depth back.
  ASSERT_EQ(control("/market/book?market_id=0&side=asks&levels=0").status, 200);
  nextUpdate();
  EXPECT_TRUE(book.asks.empty());
  ASSERT_EQ(control("/market/book?market_id=0&side=asks").status, 200);
  nextUpdate();
  EXPECT_EQ(book.asks.size(), size_t(kBookDepth));

  // One bad value per request: an unknown side, one level more than the 20 of a full side, a
  // negative count and an unknown market.
  for (const char* bad :
       {"/market/book?market_id=0&side=middle&levels=0", "/market/book?market_id=0&side=bids&levels=21",
        "/market/book?market_id=0&side=bids&levels=-1", "/market/book?market_id=999&side=bids&levels=0"})
    EXPECT_EQ(control(bad).status, 400) << bad;
}

TEST(Stream, TradesAndCandlesFollowTheTape) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 5));
  StreamClient c(server.port());
  c.next();
  c.send(subscribe("trade_fe/0"));
  c.send(subscribe("candle/0/1m"));
  ASSERT_TRUE(c.nextOfType("subscribed/trade_fe"));
  ASSERT_TRUE(c.nextOfType("subscribed/candle"));
  // One jump of a full minute gives the tape time for new trades and moves the one-minute candle.
  clock.advance(60'000);
  auto trades = c.nextOfType("update/trade_fe");
  ASSERT_TRUE(trades);
  const Json& list = (*trades)["trades"];
  ASSERT_FALSE(list.empty());
  // Trades within one message run from newest to oldest; equal timestamps are allowed.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]["timestamp"], list[i]["timestamp"]);
  // An update holds only trades made after the snapshot, which was taken at kNow.
  for (const auto& t : list) EXPECT_GT(t["timestamp"].get<int64_t>(), kNow);
  auto candle = c.nextOfType("update/candle");
  ASSERT_TRUE(candle);
  EXPECT_EQ((*candle)["channel"], "candle:0:1m");
  EXPECT_EQ((*candle)["candles"].size(), 1u);
  // The live bar matches the bar the REST side builds from the same trades.
  const int64_t t = (*candle)["candles"][0]["t"];
  // The window from t to t + 1 with a count of 1 selects the bar that starts at t. The clock has
  // not moved since the update, so both sides build that bar from the same trades.
  const Json rest =
      get(server.port(), "/api/v1/candles?market_id=0&resolution=1m&start_timestamp=" + std::to_string(t) +
                             "&end_timestamp=" + std::to_string(t + 1) + "&count_back=1")
          .json()["c"][0];
  EXPECT_EQ(rest["i"], (*candle)["candles"][0]["i"]);
  EXPECT_EQ(rest["v"], (*candle)["candles"][0]["v"]);
}

TEST(Stream, UnsubscribeStopsUpdates) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 5));
  StreamClient c(server.port());
  c.next();
  c.send(subscribe("order_book@tier2/0"));
  ASSERT_TRUE(c.nextOfType("subscribed/order_book"));
  clock.advance(10 * kBookStepMs);
  ASSERT_TRUE(c.nextOfType("update/order_book"));
  // Unsubscribing accepts the colon form that the server uses in its own messages, although the
  // subscription was made with a slash.
  c.send(Json{{"type", "unsubscribe"}, {"channel", "order_book@tier2:0"}});
  // Gives the book one more change around the unsubscribe, so an update that wrongly follows it
  // would have something to carry.
  clock.advance(kBookStepMs);
  auto done = c.nextOfType("unsubscribed");
  ASSERT_TRUE(done);
  EXPECT_EQ((*done)["channel"], "order_book@tier2:0");
  // The ping marks a point in the stream: replies keep their order, so a book update sent after
  // the acknowledgement would arrive before the pong.
  c.send(Json{{"type", "ping"}});
  auto next = c.next();
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)["type"], "pong");  // nothing of the book in between
  c.send(Json{{"type", "unsubscribe"}, {"channel", "order_book@tier2/0"}});
  auto err = c.next();
  // The slash form names the same channel, which is no longer subscribed, so the second attempt is
  // refused.
  EXPECT_EQ((*err)["code"], 30002);
}

TEST(Stream, ErrorsComeInOneShapeAndKeepTheConnection) {
  ManualClock clock(kNow);
  // With ticks held back, the frame after each bad one is the reply to it.
  RunningServer server(options(clock, 60'000));
  StreamClient c(server.port());
  c.next();
  // `channel` is what the error should repeat, spelled as the client sent it; null marks frames
  // that name no channel.
  struct Case {
    std::string frame;
    int code;
    const char* channel;
  };
  // The codes tell the causes apart: 30005 for a channel that is missing or unknown, including a
  // market that does not exist, 20013 for a bad token, 30001 for an unknown type and 30007 for a
  // malformed frame or field.
  for (const Case& k :
       {Case{R"({"type":"subscribe","channel":"order_book@tier2/999"})", 30005, "order_book@tier2/999"},
        Case{R"({"type":"subscribe","channel":"weather/all"})", 30005, "weather/all"},
        Case{R"({"type":"subscribe"})", 30005, nullptr},
        Case{R"({"type":"subscribe","channel":"account_all_orders/5","auth":"x"})", 20013, "account_all_orders/5"},
        Case{R"({"type":"subscribe","channel":"pool_info/5"})", 30006, "pool_info/5"},
        Case{R"({"type":"subscribe","channel":"height","flush_interval":"soon"})", 30007, "height"},
        Case{R"({"type":"dance"})", 30001, nullptr}, Case{R"({not json)", 30007, nullptr},
        Case{R"([1,2])", 30007, nullptr}}) {
    c.sendRaw(k.frame);
    auto m = c.next();
    ASSERT_TRUE(m) << k.frame;
    EXPECT_EQ((*m)["type"], "error") << k.frame;
    EXPECT_EQ((*m)["code"], k.code) << k.frame;
    EXPECT_TRUE((*m)["message"].is_string());
    if (k.channel) {
      EXPECT_EQ((*m)["channel"], k.channel);
    }
  }
  // A binary frame on a JSON session is refused like other malformed input, and the ping after it
  // shows that none of these errors closed the connection.
  c.sendRaw("\x01\x02", true);
  EXPECT_EQ((*c.next())["code"], 30007);
  c.send(Json{{"type", "ping"}});
  EXPECT_EQ((*c.next())["type"], "pong");
}

TEST(Stream, ClosesOnAnOversizedFrameAndKeepsServing) {
  ManualClock clock(kNow);
  RunningServer server(options(clock));
  {
    StreamClient c(server.port());
    c.next();
    // The length alone must trigger the refusal, so the content is only blanks.
    c.sendRaw(std::string(StreamSession::kMaxClientFrame + 10, ' '));
    // No message has this type, so the call reads on until the connection ends or five seconds
    // pass.
    EXPECT_FALSE(c.nextOfType("never", std::chrono::milliseconds(5000)));
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(c.closeReason().code, boost::beast::websocket::close_code::too_big);
  }
  {
    // Gone before the handshake finished, and gone halfway through a frame.
    using tcp = boost::asio::ip::tcp;
    boost::asio::io_context io;
    // Raw sockets are used because StreamClient completes its handshake and sends whole frames,
    // which is what these two must not do.
    tcp::socket early(io), midframe(io);
    const tcp::endpoint at(boost::asio::ip::make_address("127.0.0.1"), server.port());
    const std::string upgrade =
        "GET /stream?encoding=json HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    early.connect(at);
    // The first 40 bytes end right after "Host", so the server is left with an unfinished request
    // header.
    boost::asio::write(early, boost::asio::buffer(upgrade.substr(0, 40)));
    early.close();
    midframe.connect(at);
    boost::asio::write(midframe, boost::asio::buffer(upgrade));
    char answer[512];
    // The 101 status has to be read first; it proves that the handshake is over and that what
    // follows counts as a frame.
    const size_t n = midframe.read_some(boost::asio::buffer(answer));
    EXPECT_EQ(std::string(answer, n).substr(0, 12), "HTTP/1.1 101");
    // A masked text frame announcing 100 bytes, of which only 3 come.
    const unsigned char partial[] = {0x81, 0x80 | 100, 1, 2, 3, 4, 'a', 'b', 'c'};
    boost::asio::write(midframe, boost::asio::buffer(partial));
    midframe.close();
  }
  // A new client is greeted, so neither of the broken connections stopped the server.
  StreamClient again(server.port());
  EXPECT_EQ((*again.next())["type"], "connected");
}

TEST(Stream, DropsAClientThatStopsReadingOnceItsQueueHoldsTooManyBytes) {
  ManualClock clock(kNow);
  RunningServer server(options(clock, 1'000));
  // Reads the number of open stream sessions from the control port, the only way here to see that
  // the server let a client go without reading from that client.
  auto sessions = [&] {
    return httpRequest(server.controlPort(), "GET", "/faults").json()["stream_sessions"].get<int>();
  };
  size_t snapshot = 0;
  {
    StreamClient probe(server.port());
    probe.next();
    probe.send(subscribe("trade_fe/0"));
    ASSERT_TRUE(probe.nextOfType("subscribed/trade_fe"));
    // The size of one real snapshot is measured, because the number needed to fill the queue
    // depends on it.
    snapshot = probe.lastRaw().size();
  }
  // Enough snapshots to pass the cap even after the kernel's socket buffers take their share.
  const size_t wanted = (StreamSession::kMaxQueuedBytes + 48 * 1024 * 1024) / snapshot + 1;
  // Very small snapshots would need too many requests to run in reasonable time, so the test stops
  // here instead.
  ASSERT_LT(wanted, 20'000u) << "snapshot of " << snapshot << " bytes";

  StreamClient slow(server.port());
  slow.next();
  // The probe's session may end a little after its client is gone. Waiting up to 2 seconds for a
  // count of 1 makes sure that only `slow` is counted from here on.
  for (int i = 0; i < 100 && sessions() != 1; ++i) std::this_thread::sleep_for(20ms);
  ASSERT_EQ(sessions(), 1);
  // The server may cut the client off while it is still subscribing.
  size_t sent = 0;
  while (sent < wanted && slow.trySend(subscribe("trade_fe/0"))) ++sent;
  // `slow` has read nothing since its greeting. The server gets up to 200 * 50 ms = 10 seconds to
  // drop it, and the loop ends as soon as it has.
  int left = sessions();
  for (int i = 0; i < 200 && left != 0; ++i) {
    std::this_thread::sleep_for(50ms);
    left = sessions();
  }
  EXPECT_EQ(left, 0) << "the client that never reads is still held";
  StreamClient again(server.port());
  EXPECT_EQ((*again.next())["type"], "connected");
}

}  // namespace
}  // namespace qdx::test
