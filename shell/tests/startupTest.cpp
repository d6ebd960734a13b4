#include "hostProcess.h"

#include <gtest/gtest.h>

namespace {
using namespace std::chrono_literals;
using quorlin::test::HostProcess;

TEST(Startup, WithoutADisplayTheApplicationFailsToRun) {
    HostProcess host({QUORLIN_TEST_HOST}, {{"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"QUORLIN_PORT", std::to_string(quorlin::test::freePort())}});
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    EXPECT_NE(err.find("thread 'main' failed at "), std::string::npos) << err;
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
    EXPECT_NE(err.find("unable to create thread with 8MiB stack: "), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot open the display"), std::string::npos) << "the application was built: " << err;
}

}  // namespace
