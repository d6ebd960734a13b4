/*
 * Runs the host program as a child process with a chosen environment and judges its start-up from
 * outside, by exit code, stderr text and, in one case, an HTTP answer. The failure cases wait for
 * exit code 101 before they read stderr, so the text they search belongs to a finished process.
 * Tests that need a different window host run a copy of the program from a temporary folder,
 * because the module is placed beside it.
 */
#include "hostProcess.h"
#include "rawHttp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {
using namespace std::chrono_literals;
using quorlin::test::HostProcess;
using quorlin::test::TempDir;

// The test host copied into a folder of its own, with `module` (if any) as its window host.
std::string programIn(const TempDir& dir, const char* module) {
    namespace fs = std::filesystem;
    const fs::path program = fs::path(dir.path()) / "quorlin-test";
    fs::copy_file(QUORLIN_TEST_HOST, program);
    // A null module leaves the folder without a window host, which is the situation the last test
    // needs.
    if (module) fs::copy_file(module, fs::path(dir.path()) / "quorlin-window.so");
    return program;
}

TEST(Startup, WithoutADisplayTheApplicationFailsToRun) {
    HostProcess host({QUORLIN_TEST_HOST}, {{"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"QUORLIN_PORT", std::to_string(quorlin::test::freePort())}});
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    EXPECT_NE(err.find("thread 'main' failed at "), std::string::npos) << err;
    // The searched text names the display, which tells this failure from the others that also end
    // with 101.
    EXPECT_NE(err.find("error while running the Quorlin application: cannot open the display"), std::string::npos)
        << err;
}

TEST(Startup, AFailingContextBuilderEndsStartUpBeforeTheApplication) {
    // No display is needed: the context comes before the application.
    HostProcess host({QUORLIN_TEST_HOST}, {{"DISPLAY", std::nullopt},
                                           {"QUORLIN_TEST_FAIL", "context"},
                                           {"QUORLIN_PORT", std::to_string(quorlin::test::freePort())}});
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    const auto report = err.find("thread 'app-context' failed at ");
    const auto line = err.find("error: building the generated application context failed during creation\n");
    // Both positions must be asserted before they are compared: npos is the largest value, so a
    // missing line would otherwise satisfy the EXPECT_LT below.
    ASSERT_NE(report, std::string::npos) << err;
    EXPECT_NE(err.find("context builder failed"), std::string::npos) << err;
    ASSERT_NE(line, std::string::npos) << err;
    EXPECT_LT(report, line);
    EXPECT_EQ(err.find("cannot open the display"), std::string::npos) << "the application was built: " << err;
}

TEST(Startup, AContextThreadThatCannotStartEndsStartUp) {
    HostProcess host({QUORLIN_TEST_HOST}, {{"DISPLAY", std::nullopt},
                                           {"QUORLIN_TEST_FAIL", "thread"},
                                           {"QUORLIN_PORT", std::to_string(quorlin::test::freePort())}});
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    EXPECT_NE(err.find("thread 'main' failed at "), std::string::npos) << err;
    // The match stops at the colon, so the reason that follows is left open.
    EXPECT_NE(err.find("unable to create thread with 8MiB stack: "), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot open the display"), std::string::npos) << "the application was built: " << err;
}

TEST(Startup, TheLoopbackServerAnswersBeforeTheWindowHostIsLoaded) {
    // The stub window host never returns: whatever answers ran before it.
    const TempDir dir("quorlin-startup");
    // dir is declared before host and therefore destroyed after it, so the folder object outlives
    // the process object that runs from it.
    const std::uint16_t port = quorlin::test::freePort();
    HostProcess host({programIn(dir, QUORLIN_WINDOW_HOST_STUB)},
                     {{"DISPLAY", std::nullopt}, {"QUORLIN_PORT", std::to_string(port)}});
    std::optional<quorlin::test::RawAnswer> answer;
    // The server needs time to start listening. Refused connections cost little more than the
    // pause, so 300 rounds of 100 ms give about 30 seconds; a connection that is accepted but
    // stays silent adds the read timeout to its round.
    for (int i = 0; i < 300 && !answer; ++i) {
        answer = quorlin::test::askOnce(port, "GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
        if (!answer) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(answer) << host.stderrText();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(answer->head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer->head;
    EXPECT_NE(answer->body.find("<!DOCTYPE html>"), std::string::npos);
    // A zero wait must bring no exit code: the process has answered and is still running.
    EXPECT_FALSE(host.waitExit(0ms)) << host.stderrText();
}

TEST(Startup, AMissingWindowHostEndsStartUpAsAnApplicationThatFailedToRun) {
    const TempDir dir("quorlin-startup");
    HostProcess host({programIn(dir, nullptr)},
                     {{"DISPLAY", std::nullopt}, {"QUORLIN_PORT", std::to_string(quorlin::test::freePort())}});
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    EXPECT_NE(err.find("thread 'main' failed at "), std::string::npos) << err;
    EXPECT_NE(err.find("error while running the Quorlin application: "), std::string::npos) << err;
    // The message has to name the module file; the rest of its wording is not compared.
    EXPECT_NE(err.find("quorlin-window.so"), std::string::npos) << err;
}

}  // namespace
