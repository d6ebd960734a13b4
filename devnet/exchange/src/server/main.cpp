// quorlin-devnet-exchange --port N --control-port M --seed S [--tick-ms T] [--address A]
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <boost/asio/signal_set.hpp>

#include "server/server.hpp"

namespace {

// Succeeds only when the whole text is one number that fits T: "8790" passes, while "8790x", an
// empty text, a leading space or an overflowing value fails. On a failed conversion out keeps its
// old value.
template <typename T>
bool parseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end;
}

// "8453,http://127.0.0.1:8795,0x..." : a source chain of bridge deposits, once each.
bool parseBridgeChain(const std::string& text, std::vector<qdx::BridgeChain>& chains) {
  // Two commas cut the text into three fields. In the example above a is 4 and b is 26, so the
  // chain id is "8453", the RPC address runs from 5 to 25 and the token address starts at 27.
  // Without a first comma b is npos too, and one test covers both cases.
  const size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
  if (b == std::string::npos) return false;
  qdx::BridgeChain c{text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)};
  if (!qdx::BridgeIntents::isSourceChain(c.chain_id) || c.chain_id == "101" || c.rpc.rfind("http://", 0) != 0 ||
      !qdx::isL1Address(c.usdc))
    return false;
  for (const auto& known : chains)
    if (known.chain_id == c.chain_id) return false;
  chains.push_back(std::move(c));
  return true;
}

int usage() {
  std::cerr << "usage: quorlin-devnet-exchange [--port N] [--control-port M] [--seed S] [--tick-ms T] [--address A] "
               "[--starting-usdc N] [--starting-spot-usdc N] [--referral-request-key K]\n"
               "       [--l1-rpc http://127.0.0.1:P --l1-contract 0x.. --l1-usdc 0x.. [--l1-execute-ms 1000]\n"
               "        [--bridge-chain CHAIN_ID,http://127.0.0.1:P,0xUSDC ...]]\n"
               "  ports default to 8790 and 8791; 0 picks free ones. The address must be loopback.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qdx::ServerOptions options;
  options.port = 8790;
  options.control_port = 8791;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Options come in pairs of name and value, so a name left alone at the end is a usage error.
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--port")
      ok = parseNumber(value, options.port);
    else if (arg == "--control-port")
      ok = parseNumber(value, options.control_port);
    else if (arg == "--seed")
      ok = parseNumber(value, options.seed);
    else if (arg == "--tick-ms")
      ok = parseNumber(value, options.tick_ms) && options.tick_ms > 0;
    else if (arg == "--address")
      options.address = value;
    else if (arg == "--referral-request-key")
      ok = !(options.referral_request_key = value).empty();
    else if (arg == "--l1-rpc")
      options.l1.rpc = value;
    else if (arg == "--l1-contract")
      ok = qdx::isL1Address(options.l1.contract = value);
    else if (arg == "--l1-usdc")
      ok = qdx::isL1Address(options.l1.usdc = value);
    else if (arg == "--l1-execute-ms")
      ok = parseNumber(value, options.l1.execute_ms) && options.l1.execute_ms >= 0;
    else if (arg == "--bridge-chain")
      ok = parseBridgeChain(value, options.bridge_chains);
    else if (arg == "--starting-usdc")
      ok = parseNumber(value, options.starting_usdc) && options.starting_usdc >= 0;
    else if (arg == "--starting-spot-usdc")
      ok = parseNumber(value, options.starting_spot_usdc) && options.starting_spot_usdc >= 0;
    else
      ok = false;
    if (!ok) return usage();
  }
  // An RPC address or a bridge chain given without the settings that enabled() asks for is refused
  // here, rather than starting with the chain support left off.
  if (!options.l1.rpc.empty() && !options.l1.enabled()) return usage();
  if (!options.bridge_chains.empty() && !options.l1.enabled()) return usage();
  try {
    qdx::Server server(options);
    server.start();
    // Declared after the server, so it is destroyed before the io_context it uses. The handler
    // runs inside server.run(), and a signal that arrives between start and run waits for the
    // loop.
    boost::asio::signal_set signals(server.io(), SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { server.stop(); });
    // Printed after start, when the listeners know the ports they were bound to, so a requested
    // port 0 shows the number picked. The flush makes the line reach a reader on a pipe at once.
    std::printf("listening rest=%u control=%u\n", unsigned(server.port()), unsigned(server.controlPort()));
    std::fflush(stdout);
    server.run();
  } catch (const std::exception& e) {
    std::cerr << "quorlin-devnet-exchange: " << e.what() << "\n";
    // Failures while starting, such as a refused address, end with 1; bad arguments end with 2.
    return 1;
  }
  return 0;
}
