// The program as harnesses start it: free ports, the one "listening" line,
// and a clean end on SIGTERM.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <regex>

#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>

#include "test_client.hpp"

namespace qdx::test {
namespace {

// Starts the real exchange binary as a child process and tests it from outside, through its stdout
// pipe, its TCP ports, signals and its exit status. `spawn` returns the pid with the read end of
// the pipe. Ports asked for as 0 are known only from the line the program prints, so a serving
// test reads that line first, then sends requests, then signals the child and waits for it.
// `rawExchange` sends handwritten bytes where the request itself has to be incomplete.
struct Child {
  // Stays -1 when the pipe cannot be made, and is also -1 when fork fails.
  pid_t pid = -1;
  FILE* out = nullptr;
};

// Taken by value, so the child's argv can point into strings this function owns and may hand out
// as mutable `char*`.
Child spawn(std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // After dup2 stdout is the pipe's write end and survives execv, so both original descriptors
    // can go.
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. `_exit` skips the exit handlers and stdio buffers copied from
    // the test process; 127 is the shell's code for a command it cannot find.
    _exit(127);
  }
  // The parent must drop its copy of the write end. Otherwise the pipe would stay open after the
  // child ends, and fgets would block instead of returning null.
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

TEST(Process, PrintsItsPortsServesAndEndsOnSigterm) {
  Child child = spawn({QDX_EXCHANGE_BINARY, "--port", "0", "--control-port", "0", "--seed", "5"});
  ASSERT_GT(child.pid, 0);
  char line[256] = {};
  // Blocks until the child prints a line or ends. No sleep or retry follows, so the ports have to
  // accept connections once the line is out.
  ASSERT_NE(std::fgets(line, sizeof line, child.out), nullptr);
  std::cmatch m;
  ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(listening rest=(\d+) control=(\d+)\n)"))) << line;
  // The matches point into `line`, so the buffer must stay unchanged until both ports are parsed.
  const auto rest = uint16_t(std::stoi(m[1])), control = uint16_t(std::stoi(m[2]));
  EXPECT_NE(rest, control);
  EXPECT_EQ(get(rest, "/").status, 200);
  EXPECT_EQ(httpRequest(control, "GET", "/faults").status, 200);
  {
    StreamClient c(rest);
    EXPECT_EQ((*c.next())["type"], "connected");
  }
  kill(child.pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  // False when a signal killed the process, so a true here means it caught SIGTERM and ended by
  // itself.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::fclose(child.out);
}

TEST(Process, RefusesBadArgumentsAndNonLoopbackAddresses) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{QDX_EXCHANGE_BINARY, "--port", "x"},
        std::vector<std::string>{QDX_EXCHANGE_BINARY, "--bogus", "1"},
        std::vector<std::string>{QDX_EXCHANGE_BINARY, "--port", "0", "--control-port", "0", "--address", "0.0.0.0"}}) {
    // No signal is sent here: the program must end on its own, or waitpid would block. The last
    // list has valid ports, which leaves the address as the reason for refusal.
    Child child = spawn(args);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << args[1];
    std::fclose(child.out);
  }
}

// The whole answer to `bytes` sent on a fresh connection: read until the server closes
// or has sent a complete response (a bounded wait).
HttpResult rawExchange(uint16_t port, const std::string& bytes) {
  boost::asio::io_context io;
  boost::beast::tcp_stream stream(io);
  stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
  boost::asio::write(stream.socket(), boost::asio::buffer(bytes));
  stream.expires_after(std::chrono::seconds(5));
  boost::beast::flat_buffer buffer;
  boost::beast::http::response_parser<boost::beast::http::string_body> parser;
  boost::beast::error_code ec;
  boost::beast::http::read(stream, buffer, parser, ec);
  HttpResult out;
  // A failed read gives back a default HttpResult instead of throwing, so the mismatch is reported
  // under the caller's case name.
  if (ec) return out;
  out.status = int(parser.get().result_int());
  out.body = parser.get().body();
  return out;
}

TEST(Process, NoRequestEndsItAndEveryFailureIsAnAnswer) {
  Child child = spawn({QDX_EXCHANGE_BINARY, "--port", "0", "--control-port", "0"});
  ASSERT_GT(child.pid, 0);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, child.out), nullptr);
  std::cmatch m;
  ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(listening rest=(\d+) control=(\d+)\n)"))) << line;
  const auto rest = uint16_t(std::stoi(m[1])), control = uint16_t(std::stoi(m[2]));

  // Request text that is not UTF-8 comes back inside JSON answers; the REST port answers
  // {code, message}, the control port its own {error} shape.
  struct Case {
    const char* what;
    bool to_control;
    std::string method, target;
    int status;
  };
  // Order matters. The fifth and sixth cases store a message and a fault, the seventh reads both
  // back, and the last sets off the fault: the `%FF` posted as its path is the raw byte 0xFF
  // requested there.
  const Case cases[] = {
      {"a symbol that is not UTF-8", false, "GET", "/api/v1/rollingInfo?symbol=%FF", 200},
      {"a raw byte 0xFF in a REST path", false, "GET", "/api/v1/\xFF", 404},
      {"a raw byte 0x80 in a REST path", false, "GET", "/\x80x", 404},
      {"an unknown control path with 0xFF", true, "POST", "/nope\xFF", 404},
      {"a scripted failure message of 0xFF", true, "POST", "/tx/fail?code=21739&message=%FF", 200},
      {"a scripted REST fault for path /0xFF", true, "POST", "/faults/rest?path=/%FF&status=418", 200},
      {"the state holding both", true, "GET", "/faults", 200},
      {"the scripted fault's path", false, "GET", "/\xFF", 418},
  };
  for (const Case& c : cases) {
    const HttpResult r = httpRequest(c.to_control ? control : rest, c.method, c.target);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    const Json body = r.json();
    if (c.status == 418) continue;  // the scripted body, empty here
    EXPECT_TRUE(body.is_object()) << c.what << ": " << r.body;
    if (body.is_object() && !c.to_control && c.status != 200) {
      EXPECT_TRUE(body["code"].is_number_integer() && body["message"].is_string()) << c.what << ": " << r.body;
    }
  }
  // A WebSocket upgrade the handshake refuses answers in the API's shape too.
  const std::string upgrade =
      "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
  // Each request departs from a complete upgrade in one point only: the Host, the key or the
  // version.
  const struct {
    const char* what;
    std::string request;
    int status;
  } handshakes[] = {
      {"no Host", "GET /stream HTTP/1.1\r\n" + upgrade + "Sec-WebSocket-Version: 13\r\n\r\n", 400},
      {"no key",
       "GET /stream HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: "
       "13\r\n\r\n",
       400},
      {"another version", "GET /stream HTTP/1.1\r\nHost: x\r\n" + upgrade + "Sec-WebSocket-Version: 8\r\n\r\n", 426},
  };
  for (const auto& h : handshakes) {
    const HttpResult r = rawExchange(rest, h.request);
    EXPECT_EQ(r.status, h.status) << h.what << ": " << r.body;
    const Json body = r.json();
    EXPECT_TRUE(body.is_object() && body["code"].is_number_integer() && body["message"].is_string())
        << h.what << ": " << r.body;
  }

  int status = 0;
  // With WNOHANG, 0 means the child is still running. It is not reaped by this call, so the
  // blocking wait below still finds it.
  EXPECT_EQ(waitpid(child.pid, &status, WNOHANG), 0) << "the exchange ended";
  EXPECT_EQ(get(rest, "/").status, 200);
  {
    StreamClient c(rest);
    EXPECT_EQ((*c.next())["type"], "connected");
  }
  kill(child.pid, SIGTERM);
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  EXPECT_TRUE(WIFEXITED(status));
  std::fclose(child.out);
}

}  // namespace
}  // namespace qdx::test
