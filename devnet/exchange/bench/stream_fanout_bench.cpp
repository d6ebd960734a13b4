// Order-book updates per second the exchange pushes to its stream clients:
// one client and fifty, each subscribed to the same book, in both encodings.
// Clients only count frames, so the figure is the server's push rate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>
#include <vector>

#include "test_client.hpp"

namespace {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;
using qdx::test::RunningServer;

constexpr int kUpdatesPerBurst = 5000;

// A client on its own thread that counts the frames it receives.
class CountingClient {
 public:
  CountingClient(uint16_t port, const std::string& encoding) : ws_(io_) {
    beast::get_lowest_layer(ws_).connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1", "/stream?encoding=" + encoding + "&readonly=true");
    beast::flat_buffer buffer;
    ws_.read(buffer);  // connected
    ws_.write(boost::asio::buffer(std::string(R"({"type":"subscribe","channel":"order_book@tier2/0"})")));
    buffer.clear();
    ws_.read(buffer);  // the snapshot
    thread_ = std::thread([this] {
      beast::flat_buffer b;
      beast::error_code ec;
      while (true) {
        ws_.read(b, ec);
        if (ec) break;
        b.clear();
        received_.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  ~CountingClient() {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
    thread_.join();
  }
  int64_t received() const { return received_.load(std::memory_order_relaxed); }

 private:
  boost::asio::io_context io_;
  beast::websocket::stream<beast::tcp_stream> ws_;
  std::atomic<int64_t> received_{0};
  std::thread thread_;
};

void BM_BookUpdatesPushed(benchmark::State& state) {
  const int clients = int(state.range(0));
  const std::string encoding = state.range(1) ? "msgpack" : "json";
  qdx::ServerOptions options;
  options.tick_ms = 60'000;  // the clock stays out of the way; the burst drives the book
  RunningServer server(options);
  std::vector<std::unique_ptr<CountingClient>> readers;
  for (int i = 0; i < clients; ++i) readers.push_back(std::make_unique<CountingClient>(server.port(), encoding));

  int64_t target = 0;
  for (auto _ : state) {
    target += kUpdatesPerBurst;
    boost::asio::post(server.server().io(), [&server] {
      for (int sent = 0, tries = 0; sent < kUpdatesPerBurst && tries < 4 * kUpdatesPerBurst; ++tries)
        sent += server.server().feeds().publishBookStep(0);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (const auto& r : readers)
      while (r->received() < target) {
        if (std::chrono::steady_clock::now() > deadline) {
          state.SkipWithError("clients fell behind for 60 s");
          return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
  }
  const double updates = double(state.iterations()) * kUpdatesPerBurst;
  state.counters["updates_per_s_per_client"] = benchmark::Counter(updates, benchmark::Counter::kIsRate);
  state.counters["frames_per_s_all_clients"] = benchmark::Counter(updates * clients, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BookUpdatesPushed)
    ->ArgNames({"clients", "msgpack"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
