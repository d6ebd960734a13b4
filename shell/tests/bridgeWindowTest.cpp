// The page bridge in the real window: a fixture page calls commands and
// reports the outcomes to a local report server; links are clicked with
// the pointer; stub xdg-open and notify-send record what they were given.
#include "hostProcess.h"
#include "updateFixture.h"
#include "x11Window.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
using namespace std::chrono_literals;
using nlohmann::json;
using quorlin::test::HostProcess;
using quorlin::test::UpdateFixture;
using quorlin::test::X11Session;

// Returns the whole file as bytes. A file that cannot be opened gives an empty string, so callers
// can poll for one that does not exist yet.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing or empty file gives no lines, and a final newline adds no empty entry.
std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The report server, the stubs and a data folder, in one temporary folder.
class PageHarness {
public:
    // Writes the stubs, starts the report server and polls for its port file, 200 times at 50 ms
    // or about ten seconds. If the port never appears it stays empty, and the tests assert on that
    // before they start a host.
    PageHarness() {
        std::filesystem::create_directories(dir + "/bin");
        // A stub logs its arguments on one line with a bar after each, so the arguments
        // --app-name=Quorlin, -- and Bare are logged as --app-name=Quorlin|--|Bare|.
        for (const char* stub : {"xdg-open", "notify-send"}) {
            const std::string file = dir + "/bin/" + stub;
            // One write per call, so calls at the same time keep their lines.
            std::ofstream(file) << "#!/bin/sh\nline=$(printf '%s|' \"$@\")\necho \"$line\" >> '" << dir << "/" << stub
                                << ".log'\n";
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        server_ = popen(("python3 " QUORLIN_REPORT_SERVER " " + dir).c_str(), "w");
        for (int i = 0; i < 200 && port.empty(); ++i) {
            port = readFile(dir + "/report-port");
            if (port.empty()) std::this_thread::sleep_for(50ms);
        }
    }
    ~PageHarness() {
        // Closes the pipe to the server's standard input and waits for the server to end. This
        // body runs before the members are destroyed, so the temporary folder object is still
        // alive meanwhile.
        if (server_) pclose(server_);
    }

    // The stubs' folder comes first in PATH, so they are found before the real programs. The query
    // is appended directly after the report port, so it must be empty or begin with an ampersand:
    // port 5000 with &restart=1 gives /bridge.html?report=5000&restart=1.
    std::map<std::string, std::optional<std::string>> env(std::uint16_t hostPort, const std::string& query) const {
        return {{"QUORLIN_PORT", std::to_string(hostPort)},
                {"XDG_DATA_HOME", dir + "/data"},
                {"XDG_CACHE_HOME", dir + "/cache"},
                {"PATH", dir + "/bin:" + std::string(std::getenv("PATH"))},
                {"QUORLIN_START_PATH", "/bridge.html?report=" + port + query}};
    }

    // The reports of one kind, waiting up to `limit` for at least `count`.
    std::vector<json> reports(const std::string& kind, std::size_t count = 1, std::chrono::seconds limit = 60s) const {
        // Each round reads the file again from its start, so the result holds all reports of the
        // kind so far, in file order, and can be longer than the count asked for. At the deadline
        // it returns what there is; callers check the size themselves.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            std::vector<json> found;
            for (const std::string& line : lines(dir + "/reports.jsonl")) {
                // With exceptions off, a line that is only half written parses to a discarded
                // value, which is not an object and is skipped; a later round reads it whole.
                const json report = json::parse(line, nullptr, false);
                if (report.is_object() && report.value("kind", "") == kind) found.push_back(report["data"]);
            }
            if (found.size() >= count || std::chrono::steady_clock::now() > deadline) return found;
            std::this_thread::sleep_for(100ms);
        }
    }

private:
    // Must stay above the path member, since members are initialised in the order of declaration
    // and that one is taken from this folder.
    quorlin::test::TempDir folder_{"quorlin-bridge"};

public:
    const std::string dir = folder_.path();
    std::string port;

private:
    FILE* server_ = nullptr;
};

TEST(PageBridge, CommandsLinksNotificationsAndTheUpdateFromThePage) {
    X11Session x;
    ASSERT_TRUE(x.open());
    PageHarness page;
    ASSERT_FALSE(page.port.empty()) << "report server did not start";
    // Serves the update manifest and the installer to the host; the addresses, the key and the CA
    // file handed over in the environment below all come from it.
    UpdateFixture update;
    ASSERT_TRUE(update.ready());
    // One patch level above the application's own 5.0.18, so the check has an update to offer.
    update.write("latest.json",
                 json{{"version", "5.0.19"},
                      {"platforms",
                       {{"windows-x86_64-nsis",
                         {{"url", update.url("inst.exe")}, {"signature", update.signature("inst.exe.minisig")}}}}}}
                     .dump());
    // The launcher writes one argument per line to a temporary name and renames it when done, so
    // the wait near the end of the test cannot see a half-written file.
    const std::string launcher = page.dir + "/launcher.sh";
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << page.dir << "/launched.tmp'\nmv '" << page.dir
                            << "/launched.tmp' '" << page.dir << "/launched'\n";
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    const std::uint16_t port = quorlin::test::freePort();
    auto env = page.env(port, "");
    env["QUORLIN_UPDATER_ENDPOINT"] = update.url("latest.json");
    env["QUORLIN_UPDATER_PUBKEY"] = update.pubkey();
    env["QUORLIN_UPDATER_CA"] = update.caFile();
    env["QUORLIN_INSTALLER_LAUNCHER"] = launcher;
    env["TMPDIR"] = page.dir;
    // The link argument is checked twice: as the launch link the page gets, and after /ARGS in
    // what the installer is started with.
    HostProcess host({QUORLIN_TEST_HOST, "quorlin://trade/ETH"}, env);

    const auto commands = page.reports("commands");
    ASSERT_EQ(commands.size(), 1u) << host.stderrText();
    const json& r = commands[0];
    EXPECT_EQ(r["shell"], true);
    const std::string opener =
        "Scoped command argument at position 0 was found, but failed regex validation "
        "^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+";
    // The texts tell the stages apart. A command without a grant is refused by the ACL, whereas
    // plugin:menu|new is granted but has no implementation here and so gets a different error.
    const std::pair<const char*, json> expected[] = {
        {"exit", {{"error", "Command plugin:process|exit not allowed by ACL"}}},
        {"dragging", {{"error", "Command plugin:window|start_dragging not allowed by ACL"}}},
        {"unprefixed", {{"error", "Command get_settings not allowed by ACL"}}},
        {"unknownPlugin", {{"error", "Command plugin:nothing|here not allowed by ACL"}}},
        {"name", {{"ok", "Quorlin"}}},
        {"launchLink", {{"ok", {"quorlin://trade/ETH"}}}},
        {"menu", {{"error", "Command plugin:menu|new is not available on this platform"}}},
        {"openOneChar", {{"error", opener}}},
        {"openWith", {{"error", "Opening with a named program is not supported"}}},
        {"openMail", {{"ok", nullptr}}},
        {"closeUnknown", {{"error", "resource id is invalid"}}},
        {"sender", "undefined"},
        {"messageHandlers", json::array()},
        {"permissionAtStart", "denied"},
        {"assign", "Readonly property"},
        {"request", "granted"},
        {"permissionAfter", "granted"},
        {"optionsFrozen", true},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(r[name], value) << name;
    // The pattern above admits tel addresses, but the scope record in the authority table lists
    // only http, https and mailto. Just the presence of an error is checked, not its text.
    EXPECT_TRUE(r["openTel"].contains("error")) << r["openTel"];

    // Links, clicked with the pointer.
    const auto window = x.waitForWindowOf(host.pid(), 30s);
    ASSERT_TRUE(window);
    // Vertical positions in the window, which must match the layout of the fixture page. The gap
    // at 400 is the spot clicked later to start the update.
    const std::pair<const char*, int> links[] = {{"https", 40},     {"same", 100},   {"tel", 160},    {"empty", 220},
                                                 {"relative", 280}, {"nested", 340}, {"handled", 460}};
    // Waits for each click's report before the next click, so a missing report is blamed on the
    // right link.
    for (std::size_t i = 0; i < std::size(links); ++i) {
        x.click(*window, 150, links[i].second);
        ASSERT_EQ(page.reports("click", i + 1, 20s).size(), i + 1) << links[i].first;
    }
    // Keyed by link id, so the order of the reports does not matter here; true means the link's
    // default action was prevented.
    std::map<std::string, bool> taken;
    for (const json& click : page.reports("click", std::size(links))) taken[click["id"]] = click["prevented"];
    EXPECT_EQ(taken, (std::map<std::string, bool>{{"https", true},
                                                  {"same", false},
                                                  {"tel", true},
                                                  {"empty", false},
                                                  {"relative", true},
                                                  {"nested", true},
                                                  {"handled", true}}));
    // A fixed pause instead of a poll for the expected lines, because a poll would stop before a
    // late, unwanted extra line could show up.
    std::this_thread::sleep_for(1s);
    const std::string origin = "http://localhost:" + std::to_string(port);
    auto opened = lines(page.dir + "/xdg-open.log");
    // The stubs are separate processes and can log in any order, hence the sorting.
    std::sort(opened.begin(), opened.end());
    // Each address once: the link the page opened itself is left to it.
    EXPECT_EQ(opened, (std::vector<std::string>{origin + "/explorer/accounts/5|", "https://example.com/handled|",
                                                "https://example.com/icon|", "https://example.com/news|",
                                                "mailto:desk@example.com|"}));
    auto shown = lines(page.dir + "/notify-send.log");
    std::sort(shown.begin(), shown.end());
    // The double dash ends the options, so a title that begins with a dash is still taken as text.
    EXPECT_EQ(shown, (std::vector<std::string>{"--app-name=Quorlin|--|Bare|", "--app-name=Quorlin|--|Order|Filled|"}));

    // The update: check, download with its events, install; the host ends with 0.
    x.click(*window, 150, 400);
    const auto downloaded = page.reports("downloaded", 1, 60s);
    ASSERT_EQ(downloaded.size(), 1u) << json(page.reports("update-failed", 1, 1s)).dump() << host.stderrText();
    const json& events = downloaded[0]["events"];
    // Started, Finished and at least one event between them; the exact number depends on how the
    // download is split.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(),
              (json{{"event", "Started"}, {"data", {{"contentLength", update.read("inst.exe").size()}}}}));
    EXPECT_EQ(events.back(), (json{{"event", "Finished"}}));
    EXPECT_EQ(downloaded[0]["update"]["version"], "5.0.19");
    EXPECT_EQ(host.waitExit(30s), 0) << host.stderrText();
    // The launcher can outlive the host by a moment, so its file gets up to five seconds to
    // appear.
    for (int i = 0; i < 100 && !std::filesystem::exists(page.dir + "/launched"); ++i) std::this_thread::sleep_for(50ms);
    const auto launched = lines(page.dir + "/launched");
    ASSERT_EQ(launched.size(), 6u);
    // The installer's path is the host's choice, so the file is compared by content; the arguments
    // after it are fixed.
    EXPECT_EQ(readFile(launched[0]), update.read("inst.exe"));
    EXPECT_EQ(std::vector<std::string>(launched.begin() + 1, launched.end()),
              (std::vector<std::string>{"/P", "/R", "/UPDATE", "/ARGS", "quorlin://trade/ETH"}));
}

// Pages of another loopback origin, top-level or framed, get neither the
// bridge nor the page scripts, and cannot reach the host page's bridge.
TEST(PageBridge, PagesOfAnotherOriginGetNoBridge) {
    X11Session x;
    ASSERT_TRUE(x.open());
    PageHarness page;
    ASSERT_FALSE(page.port.empty());
    HostProcess host({QUORLIN_TEST_HOST}, page.env(quorlin::test::freePort(), "&foreign=1"));
    const auto seen = page.reports("foreign", 2, 60s);
    ASSERT_EQ(seen.size(), 2u) << host.stderrText();
    // The framed and the top-level page can report in either order, so the reports are looked up
    // by place.
    std::map<std::string, json> byPlace;
    for (const json& report : seen) byPlace[report["as"]] = report;
    // The first three must be absent from the foreign page, whereas the browser's own notification
    // object must still be there, untouched by the page scripts.
    const json nothing{
        {"host", "undefined"}, {"sender", "undefined"}, {"handler", "undefined"}, {"nativeNotification", true}};
    for (const char* place : {"frame", "top"}) {
        ASSERT_TRUE(byPlace.contains(place)) << place;
        for (const auto& [name, value] : nothing.items())
            EXPECT_EQ(byPlace[place][name], value) << place << " " << name;
    }
    // The framed page tries to reach into its parent, and the browser's same-origin rule answers
    // with an exception of this name.
    EXPECT_EQ(byPlace["frame"]["parentHost"], "SecurityError");
}

// The process whose arguments include `token`, other than `except`.
std::optional<std::pair<pid_t, std::vector<std::string>>> processWith(const std::string& token, pid_t except) {
    DIR* proc = opendir("/proc");
    std::optional<std::pair<pid_t, std::vector<std::string>>> found;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
        // Entries of /proc that are not processes, such as self, turn into 0 here and are skipped.
        if (pid <= 0 || pid == except) continue;
        // The arguments are separated by zero bytes, not spaces, so "two words" stays one
        // argument. A process that has ended since the folder was listed reads as empty and
        // matches nothing.
        const std::string raw = readFile("/proc/" + std::string(entry->d_name) + "/cmdline");
        std::vector<std::string> args;
        for (std::size_t at = 0; at < raw.size();) {
            const auto end = raw.find('\0', at);
            args.push_back(raw.substr(at, end - at));
            // When no zero byte is left, substr has already taken the rest as the last argument,
            // and jumping to the end stops the loop.
            at = end == std::string::npos ? raw.size() : end + 1;
        }
        // The token must equal a whole argument. The scan goes on after a match, so the last
        // matching process is the one returned.
        if (std::find(args.begin(), args.end(), token) != args.end()) found = {pid, args};
    }
    closedir(proc);
    return found;
}

TEST(PageBridge, RestartStartsTheProgramAgainWithTheSameArguments) {
    X11Session x;
    ASSERT_TRUE(x.open());
    PageHarness page;
    ASSERT_FALSE(page.port.empty());
    // The process id keeps the token apart from those of other test processes running now, so the
    // search through /proc finds the right program.
    const std::string token = "restart-" + std::to_string(getpid());
    HostProcess host({QUORLIN_TEST_HOST, token, "two words"}, page.env(quorlin::test::freePort(), "&restart=1"));
    ASSERT_EQ(page.reports("restarting").size(), 1u) << host.stderrText();
    EXPECT_EQ(host.waitExit(30s), 0) << host.stderrText();

    // The new process loads the page again and, having restarted once, runs the commands.
    ASSERT_EQ(page.reports("commands").size(), 1u);
    const auto again = processWith(token, host.pid());
    ASSERT_TRUE(again);
    // Compares file names only, so the folder part of the two paths may differ.
    EXPECT_EQ(std::filesystem::path(again->second.at(0)).filename(),
              std::filesystem::path(QUORLIN_TEST_HOST).filename());
    EXPECT_EQ(std::vector<std::string>(again->second.begin() + 1, again->second.end()),
              (std::vector<std::string>{token, "two words"}));
    // The restarted process is not held by the HostProcess object, so the test has to end it:
    // first by closing its window, then, after up to ten seconds, with SIGTERM.
    if (const auto window = x.waitForWindowOf(again->first, 30s)) x.close(*window);
    // Signal 0 delivers nothing and only tells whether the process still exists.
    for (int i = 0; i < 100 && kill(again->first, 0) == 0; ++i) std::this_thread::sleep_for(100ms);
    if (kill(again->first, 0) == 0) kill(again->first, SIGTERM);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
