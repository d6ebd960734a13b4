// The program as harnesses start it: free ports, the one "listening" line,
// and a clean end on SIGTERM.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "test_client.hpp"

namespace qdx::test {
namespace {

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Child spawn(std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

TEST(Process, PrintsItsPortsServesAndEndsOnSigterm) {
  Child child = spawn({QDX_EXCHANGE_BINARY, "--port", "0", "--control-port", "0", "--seed", "5"});
  ASSERT_GT(child.pid, 0);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, child.out), nullptr);
  std::cmatch m;
  ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(listening rest=(\d+) control=(\d+)\n)"))) << line;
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
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::fclose(child.out);
}

TEST(Process, RefusesBadArgumentsAndNonLoopbackAddresses) {
  for (std::vector<std::string> args : {std::vector<std::string>{QDX_EXCHANGE_BINARY, "--port", "x"},
                                        std::vector<std::string>{QDX_EXCHANGE_BINARY, "--bogus", "1"},
                                        std::vector<std::string>{QDX_EXCHANGE_BINARY, "--port", "0", "--control-port", "0",
                                                                 "--address", "0.0.0.0"}}) {
    Child child = spawn(args);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << args[1];
    std::fclose(child.out);
  }
}

}  // namespace
}  // namespace qdx::test
