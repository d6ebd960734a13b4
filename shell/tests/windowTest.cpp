/*
 * Starts the host as a child process and judges it from outside: through the X server, over HTTP,
 * and by its exit code and error output. Each test opens its X11Session first and stops without a
 * display, since the later calls need one. The host gets its port and data folder through the
 * environment. The folder object is declared before the host object, so it is destroyed after it.
 */
#include "hostProcess.h"
#include "rawHttp.h"
#include "x11Window.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
using namespace std::chrono_literals;
using quorlin::test::HostProcess;
using quorlin::test::TempDir;
using quorlin::test::X11Session;

// The fixture page paints its whole body in this colour, and after a click
// in the second when no new window was handed to it.
constexpr unsigned long kFixtureBackground = 0x12a05c;
constexpr unsigned long kNoPopupBackground = 0x3050c0;

// Polls the centre of a 1440 x 900 window for up to 60 seconds. The last read decides the result,
// so a colour that arrives during the final sleep still counts. An unreadable pixel comes back as
// 0, which neither fixture colour uses.
bool waitForPixel(X11Session& x, quorlin::test::Window w, unsigned long rgb) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (x.pixel(w, 720, 450) != rgb && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(200ms);
    return x.pixel(w, 720, 450) == rgb;
}

// The file holds raw RGBA bytes without a header. If it cannot be opened the vector is empty, and
// the caller's check for 4096 bytes (32 x 32 x 4) fails.
std::vector<unsigned char> windowIconRgba() {
    std::ifstream in(QUORLIN_WINDOW_ICON, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::optional<std::string>> hostEnv(std::uint16_t port, const std::string& dataHome) {
    return {{"QUORLIN_PORT", std::to_string(port)}, {"XDG_DATA_HOME", dataHome}, {"XDG_CACHE_HOME", dataHome}};
}

TEST(MainWindow, OpensOneWindowShowingTheLoopbackPageAndExitsZeroOnClose) {
    X11Session x;
    ASSERT_TRUE(x.open());
    const std::uint16_t port = quorlin::test::freePort();
    // A start argument changes nothing about the window.
    const TempDir data("quorlin-window");
    HostProcess host({QUORLIN_TEST_HOST, "quorlin://trade/ETH"}, hostEnv(port, data.path()));

    const auto window = x.waitForWindowOf(host.pid(), 60s);
    ASSERT_TRUE(window) << host.stderrText();
    EXPECT_EQ(x.title(*window), "Quorlin");
    EXPECT_EQ(x.size(*window), (std::pair{1440, 900}));
    EXPECT_EQ(x.minSize(*window), (std::pair{1024, 640}));

    // The page arrives from the host's own server on the test port.
    const auto page = quorlin::test::askOnce(port, "GET /trade HTTP/1.1\r\nHost: localhost\r\n\r\n");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Quorlin fixture"), std::string::npos);

    EXPECT_TRUE(waitForPixel(x, *window, kFixtureBackground)) << "the fixture page was not painted";
    EXPECT_TRUE(x.savePng(*window, QUORLIN_SCREENSHOT_DIR "/main-window.png"));

    // The window's icon is the configured 32 x 32 image.
    const auto icons = x.icons(*window);
    const auto rgba = windowIconRgba();
    ASSERT_EQ(rgba.size(), 4096u);
    // The window may carry several icon sizes, so the 32 pixel one is searched for by width.
    const auto icon32 = std::find_if(icons.begin(), icons.end(), [](const auto& i) { return i.width == 32; });
    ASSERT_NE(icon32, icons.end());
    ASSERT_EQ(icon32->argb.size(), 1024u);
    for (std::size_t i = 0; i < 1024; ++i) {
        // The file stores R, G, B, A and the property packs ARGB: bytes 12 a0 5c ff become
        // 0xff12a05c. Alpha is widened before the shift because 255 << 24 does not fit in an int.
        const unsigned long argb = (static_cast<unsigned long>(rgba[i * 4 + 3]) << 24) | (rgba[i * 4] << 16) |
                                   (rgba[i * 4 + 1] << 8) | rgba[i * 4 + 2];
        ASSERT_EQ(icon32->argb[i], argb) << "pixel " << i;
    }

    // A page asking for a new window gets none.
    x.click(*window, 720, 450);
    EXPECT_TRUE(waitForPixel(x, *window, kNoPopupBackground)) << "the click did not reach the page";
    // Gives a late window time to be mapped, as windowsOf counts viewable windows only.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(x.windowsOf(host.pid()).size(), 1u);

    // The user cannot shrink it below the minimum.
    x.requestSize(*window, 800, 500);
    // requestSize waits for the X server, not for the window manager's answer, so the size needs
    // time to settle.
    std::this_thread::sleep_for(1s);
    const auto [width, height] = x.size(*window);
    EXPECT_GE(width, 1024);
    EXPECT_GE(height, 640);

    EXPECT_EQ(x.windowsOf(host.pid()).size(), 1u);
    // This only sends a request, so the exit status has to be waited for.
    x.close(*window);
    EXPECT_EQ(host.waitExit(30s), 0) << host.stderrText();
}

TEST(MainWindow, ATakenPortEndsStartUpWithTheSpawnFailure) {
    X11Session x;
    ASSERT_TRUE(x.open());
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind lets the kernel pick a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    socklen_t length = sizeof addr;
    // Writes the port the kernel chose back into addr, from where it is handed to the host.
    getsockname(holder, reinterpret_cast<sockaddr*>(&addr), &length);

    const TempDir data("quorlin-window");
    HostProcess host({QUORLIN_TEST_HOST}, hostEnv(ntohs(addr.sin_port), data.path()));
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    EXPECT_NE(err.find("error while running the Quorlin application: Unable to spawn server: "), std::string::npos)
        << err;
    EXPECT_TRUE(x.windowsOf(host.pid()).empty());
    // The socket is held until the host has exited, so the port stays taken throughout its
    // start-up.
    close(holder);
}

TEST(MainWindow, AFailedWindowEndsStartUpWithTheSetupMessage) {
    X11Session x;
    ASSERT_TRUE(x.open());
    const TempDir data("quorlin-window");
    auto env = hostEnv(quorlin::test::freePort(), data.path());
    // Added to the usual environment, so this run differs from a normal start in this one
    // variable.
    env["QUORLIN_TEST_FAIL"] = "window";
    HostProcess host({QUORLIN_TEST_HOST}, env);
    EXPECT_EQ(host.waitExit(60s), 101);
    const std::string err = host.stderrText();
    EXPECT_NE(err.find("Failed to setup app: error encountered during setup hook: the web view could not be created"),
              std::string::npos)
        << err;
    EXPECT_TRUE(x.windowsOf(host.pid()).empty());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
