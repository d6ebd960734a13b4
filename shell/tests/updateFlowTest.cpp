// The updater against a local HTTPS server, with keys and certificates
// made for the test.
#include "updateFixture.h"
#include "updater/launcher.h"
#include "updater/updater.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {
using namespace quorlin;
using nlohmann::json;
using test::UpdateFixture;

// One folder, server and key set serve the whole suite. Files written by one test are still there
// for the next, so manifest names must differ or be written again before use.
UpdateFixture* fixture = nullptr;

// Shared ground for the updater tests. settingsFor fills in what each updater needs, make adds a
// launcher and builds the updater, serve publishes a manifest in the fixture folder, and error
// turns a result into text for messages. The tests build their own Updater objects, so offers and
// downloaded installers do not carry over from one test to another; only the folder and the server
// do.
class UpdateFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new UpdateFixture(); }
    static void TearDownTestSuite() { delete fixture; }
    // A fatal failure in SetUp keeps the test body from running, so a missing server shows as this
    // one message and not as a row of transport errors.
    void SetUp() override { ASSERT_TRUE(fixture->ready()) << "the HTTPS test server did not start"; }

    // These fields are overwritten whatever the caller passed; launch, exitProcess and startArgs
    // come through untouched. The version 5.0.18 is the mark that manifests are measured against,
    // and tempDir is the fixture folder, where later tests look for written installers.
    static updater::UpdaterSettings settingsFor(const std::string& endpoint, updater::UpdaterSettings settings = {}) {
        settings.endpoints = {endpoint};
        settings.pubkey = fixture->pubkey();
        settings.currentVersion = *config::parseSemanticVersion("5.0.18");
        settings.packageName = "Quorlin";
        settings.caFile = fixture->caFile();
        settings.tempDir = fixture->dir();
        return settings;
    }

    // Updates are offered only where an installer can be started: unless the
    // case gives its own, the launcher starts nothing and reports success.
    static updater::Updater make(const std::string& endpoint, std::optional<std::string> ca = fixture->caFile(),
                                 updater::UpdaterSettings settings = {}) {
        settings = settingsFor(endpoint, std::move(settings));
        // This must follow settingsFor, which has just set the fixture's own authority; otherwise
        // a case could not choose another one.
        settings.caFile = std::move(ca);
        if (!settings.launch)
            settings.launch = [](const updater::InstallerCommand&) { return std::optional<std::string>(); };
        return updater::Updater(std::move(settings));
    }

    // A manifest offering `file` with the signature in `sig`, for the NSIS key.
    static std::string serve(const std::string& name, const std::string& version, const std::string& file,
                             const std::string& sig) {
        // `file` becomes part of a URL and may carry a server route such as "nolength/inst.exe",
        // while `sig` is read from the folder. A misspelt `sig` does not fail here: it gives an
        // empty signature.
        json manifest{
            {"version", version},
            {"platforms",
             {{"windows-x86_64-nsis", {{"url", fixture->url(file)}, {"signature", fixture->signature(sig)}}}}}};
        fixture->write(name, manifest.dump());
        return fixture->url(name);
    }

    static std::string error(const updater::Result<json>& r) {
        // A success is returned as text in parentheses, so a prefix check for an expected error
        // fails and prints the answer that came instead.
        return std::holds_alternative<std::string>(r) ? std::get<std::string>(r)
                                                      : "(answered " + std::get<json>(r).dump() + ")";
    }
};

TEST_F(UpdateFlow, CheckAnswersEachManifest) {
    const std::string good = fixture->signature("inst.exe.minisig");
    const json nsis{{"windows-x86_64-nsis", {{"url", fixture->url("inst.exe")}, {"signature", good}}}};
    struct Case {
        const char* name;
        json manifest;
        std::optional<std::string> offered;  // else null or error
        std::string error;                   // prefix; empty means a null answer
    };
    // Versions are compared with 5.0.18 by semantic version order: 5.0.18-rc.1 ranks below it and
    // gives null, 5.0.19-beta.1 ranks above it and is offered. A leading "v" is dropped, and
    // "name" can stand in for "version". The row same-without-platform shows that a missing
    // platform is an error even when the version is no newer.
    const Case cases[] = {
        {"v-prefix", {{"version", "v5.0.19"}, {"platforms", nsis}}, "5.0.19", ""},
        {"name-key", {{"name", "5.0.20"}, {"platforms", nsis}}, "5.0.20", ""},
        {"same", {{"version", "5.0.18"}, {"platforms", nsis}}, std::nullopt, ""},
        {"older-rc", {{"version", "5.0.18-rc.1"}, {"platforms", nsis}}, std::nullopt, ""},
        {"newer-beta", {{"version", "5.0.19-beta.1"}, {"platforms", nsis}}, "5.0.19-beta.1", ""},
        {"plain-key",
         {{"version", "5.0.19"}, {"platforms", {{"windows-x86_64", {{"url", "https://x/y"}, {"signature", good}}}}}},
         "5.0.19",
         ""},
        {"top-level", {{"version", "5.0.19"}, {"url", "https://x/y"}, {"signature", good}}, "5.0.19", ""},
        {"no-signature",
         {{"version", "5.0.19"}, {"url", "https://x/y"}},
         std::nullopt,
         "the `signature` field was not set on the updater response"},
        {"no-url", {{"version", "5.0.19"}}, std::nullopt, "the `url` field was not set on the updater response"},
        {"other-platform",
         {{"version", "5.0.19"}, {"platforms", {{"linux-x86_64", {{"url", "https://x/y"}, {"signature", good}}}}}},
         std::nullopt,
         R"(None of the fallback platforms `["windows-x86_64-nsis", "windows-x86_64"]` were found in the response `platforms` object)"},
        {"same-without-platform",
         {{"version", "5.0.18"}, {"platforms", json::object()}},
         std::nullopt,
         "None of the fallback platforms"},
        {"bad-date",
         {{"version", "5.0.19"}, {"pub_date", "yesterday"}, {"platforms", nsis}},
         std::nullopt,
         "invalid value for `pub_date`: "},
        {"bad-version", {{"version", "five"}, {"platforms", nsis}}, std::nullopt, "invalid value for `version`"},
        {"no-version", {{"platforms", nsis}}, std::nullopt, "missing field `version`"},
    };
    // The case name serves as both the manifest's file name and the label in messages, so each
    // must be unique and fit in a URL.
    for (const Case& c : cases) {
        fixture->write(std::string(c.name) + ".json", c.manifest.dump());
        auto updater = make(fixture->url(std::string(c.name) + ".json"));
        const auto result = updater.check();
        // Offered rows also have an empty error text, so they must be sorted out before the test
        // for a null answer.
        if (c.offered) {
            // Fatal on purpose: std::get on the wrong alternative would throw and lose the case
            // name.
            ASSERT_TRUE(std::holds_alternative<json>(result)) << c.name << ": " << error(result);
            EXPECT_EQ(std::get<json>(result).value("version", ""), *c.offered) << c.name;
        } else if (c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<json>(result)) << c.name << ": " << error(result);
            EXPECT_TRUE(std::get<json>(result).is_null()) << c.name;
        } else {
            EXPECT_TRUE(error(result).starts_with(c.error)) << c.name << ": " << error(result);
        }
    }
}

TEST_F(UpdateFlow, CheckRefusesBadServersAndTransport) {
    // plain.json lacks `url` and `signature`. The rows that name it must fail earlier, on the
    // scheme or the certificate, so their errors would differ if the content were reached.
    fixture->write("not-json.json", "<html>");
    fixture->write("plain.json", json{{"version", "5.0.19"}}.dump());
    struct Case {
        std::string endpoint;
        std::optional<std::string> ca;
        std::string error;  // prefix; empty means a null answer
    };
    // 204 means no update and gives null, while 404 is an error. The http row must be refused for
    // its scheme: the expected text is the insecure-endpoint message, not a failed connection to
    // port 1.
    const Case cases[] = {
        {fixture->url("status/204"), fixture->caFile(), ""},
        {fixture->url("status/404"), fixture->caFile(), "Could not fetch a valid release JSON from the remote"},
        {fixture->url("not-json.json"), fixture->caFile(), "error decoding response body"},
        {"http://localhost:1/plain.json", fixture->caFile(), std::string(updater::kInsecureEndpoint)},
        // A certificate from a CA nobody trusts.
        {fixture->url("plain.json"), fixture->otherCaFile(), "error sending request"},
    };
    for (const Case& c : cases) {
        auto updater = make(c.endpoint, c.ca);
        const auto result = updater.check();
        if (c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<json>(result)) << c.endpoint << ": " << error(result);
            EXPECT_TRUE(std::get<json>(result).is_null());
        } else {
            EXPECT_TRUE(error(result).starts_with(c.error)) << c.endpoint << ": " << error(result);
        }
    }
}

TEST_F(UpdateFlow, RecordCarriesTheManifestAndRequestsNameWhatTheyAccept) {
    // The version has a "v" and `extra` is a key that the record has no field for. Below, the
    // record shows 5.1.0 while rawJson must equal this manifest, prefix and extra key included.
    json manifest{{"version", "v5.1.0"},
                  {"notes", "Faster charts"},
                  {"pub_date", "2026-12-01T10:00:00Z"},
                  {"extra", {1, 2}},
                  {"platforms",
                   {{"windows-x86_64-nsis",
                     {{"url", fixture->url("inst.exe")}, {"signature", fixture->signature("inst.exe.minisig")}}}}}};
    fixture->write("record.json", manifest.dump());
    auto updater = make(fixture->url("record.json"));
    const auto result = updater.check();
    ASSERT_TRUE(std::holds_alternative<json>(result)) << error(result);
    const json record = std::get<json>(result);
    // The id is what download and install take, so it has to be an unsigned number.
    EXPECT_TRUE(record["rid"].is_number_unsigned());
    EXPECT_EQ(record["currentVersion"], "5.0.18");
    EXPECT_EQ(record["version"], "5.1.0");
    EXPECT_EQ(record["date"], "2026-12-01T10:00:00Z");
    EXPECT_EQ(record["body"], "Faster charts");
    EXPECT_EQ(record["rawJson"], manifest);

    std::vector<json> events;
    // The download is needed for its request as much as for its result: it puts /inst.exe in the
    // server's log, which is read next.
    const auto bytes = updater.download(record["rid"], [&](const json& e) { events.push_back(e); });
    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(bytes)) << std::get<std::string>(bytes);

    std::ifstream log(fixture->dir() + "/requests.jsonl");
    // A later request for the same path replaces the earlier one, so lines left by other tests for
    // /inst.exe do not matter.
    std::map<std::string, json> headersByPath;
    for (std::string line; std::getline(log, line);) {
        const json request = json::parse(line);
        headersByPath[request["path"]] = request["headers"];
    }
    EXPECT_EQ(headersByPath["/record.json"]["Accept"], "application/json");
    EXPECT_EQ(headersByPath["/inst.exe"]["Accept"], "application/octet-stream");
    // The version in the header is currentVersion from settingsFor, not the offered 5.1.0.
    EXPECT_EQ(headersByPath["/record.json"]["User-Agent"], "quorlin-updater/5.0.18");
}

TEST_F(UpdateFlow, DownloadStreamsEventsAndKeepsOnlyVerifiedInstallers) {
    // The fixture writes "MZ" and 70000 letters, so this is 70002; the lengths in the progress
    // events must add up to it.
    const std::size_t size = fixture->read("inst.exe").size();
    struct Case {
        const char* file;
        const char* sig;
        std::string error;  // empty: verified
        json contentLength;
    };
    // Both signature formats are accepted. tampered.exe is paired with the signature of the
    // unchanged file, and the comment row has the right file but an altered trusted comment, so
    // the comment must be covered by verification too. Without a length from the server,
    // contentLength is null. Rows with an error leave contentLength as {}, since the loop moves on
    // before it is compared.
    const Case cases[] = {
        {"inst.exe", "inst.exe.minisig", "", size},
        {"inst.exe", "inst.exe.legacy.minisig", "", size},
        {"nolength/inst.exe", "inst.exe.minisig", "", nullptr},
        {"inst.exe",
         "inst.exe.other.minisig",
         "The signature was created with a different key than the one provided",
         {}},
        {"tampered.exe", "inst.exe.minisig", "The signature verification failed", {}},
        {"inst.exe", "inst.exe.comment.minisig", "The signature verification failed", {}},
        {"status/404", "inst.exe.minisig", "Download request failed with status: 404 Not Found", {}},
        {"truncated/inst.exe", "inst.exe.minisig", "error sending request", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // inst.exe appears in several rows, so the counter and not the file name keeps the
        // manifests apart.
        const std::string endpoint = serve("download-" + std::to_string(n++) + ".json", "5.0.19", c.file, c.sig);
        auto updater = make(endpoint);
        const auto record = std::get<json>(updater.check());
        std::vector<json> events;
        // The callback runs for each event and stores a copy, so order and content can be checked
        // after the download has returned.
        const auto result = updater.download(record["rid"], [&](const json& e) { events.push_back(e); });
        const std::string label = std::string(c.file) + " / " + c.sig;
        // A failed download must leave nothing to install. The check asks for rid + 1, the id that
        // would come next: for an offer with id 1 it asks for 2 and expects the unknown-installer
        // text.
        if (!c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(result)) << label;
            EXPECT_TRUE(std::get<std::string>(result).starts_with(c.error))
                << label << ": " << std::get<std::string>(result);
            // Nothing of a failed download remains: the next id was never handed out.
            EXPECT_EQ(updater.install(record["rid"], record["rid"].get<std::uint32_t>() + 1),
                      "no downloaded installer with id " + std::to_string(record["rid"].get<std::uint32_t>() + 1))
                << label;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::uint32_t>(result)) << label << ": " << std::get<std::string>(result);
        // The smallest good sequence is Started, one Progress and Finished. The assertion also
        // guards front() and back() below.
        ASSERT_GE(events.size(), 3u) << label;
        // Comparing the whole object means that an extra or missing key fails as well.
        EXPECT_EQ(events.front(), (json{{"event", "Started"}, {"data", {{"contentLength", c.contentLength}}}}))
            << label;
        EXPECT_EQ(events.back(), (json{{"event", "Finished"}})) << label;
        std::size_t total = 0;
        // Skips the first and last event, already checked, so everything between must be a
        // Progress.
        for (std::size_t i = 1; i + 1 < events.size(); ++i) {
            EXPECT_EQ(events[i]["event"], "Progress") << label;
            total += events[i]["data"]["chunkLength"].get<std::size_t>();
        }
        EXPECT_EQ(total, size) << label;
    }
}

TEST_F(UpdateFlow, InstallRefusesFilesOfNoKnownKindAndKeepsRunning) {
    struct Case {
        const char* file;
        const char* error;
    };
    // Both files have good signatures, so the download succeeds and the refusal has to come from
    // install(), which looks at the content: one is neither a program nor an archive, the other an
    // archive without an .exe.
    for (const Case c : {Case{"unknown.bin", "invalid updater binary format"},
                         Case{"bare.zip", "binary for the current target not found in the archive"}}) {
        updater::UpdaterSettings settings;
        // Fresh for each file and declared before the updater, whose callbacks hold references to
        // them.
        bool launched = false, exited = false;
        settings.launch = [&](const updater::InstallerCommand&) {
            launched = true;
            return std::optional<std::string>();
        };
        // Replaces the end of the process with a flag, so a wrong exit shows as a failed
        // expectation and does not take the test program down.
        settings.exitProcess = [&] { exited = true; };
        auto updater = make(serve(std::string(c.file) + ".json", "5.0.19", c.file, std::string(c.file) + ".minisig"),
                            fixture->caFile(), settings);
        const auto record = std::get<json>(updater.check());
        const auto bytes = updater.download(record["rid"], [](const json&) {});
        ASSERT_TRUE(std::holds_alternative<std::uint32_t>(bytes)) << std::get<std::string>(bytes);
        // install() reports failure by its returned text; an empty string would mean success.
        EXPECT_EQ(updater.install(record["rid"], std::get<std::uint32_t>(bytes)), c.error);
        EXPECT_FALSE(launched);
        EXPECT_FALSE(exited);
    }
}

// Where nothing can start an installer, an update would only end the program:
// none is offered, and an apply fails with a clear text and ends nothing.
TEST_F(UpdateFlow, WithNothingToLaunchNoUpdateIsOfferedAndApplyKeepsRunning) {
    const std::string endpoint = serve("launch.json", "5.0.19", "inst.exe", "inst.exe.minisig");
    bool exited = false;
    // launch is left empty. The first updater is built straight from settingsFor, because make
    // would add a launcher that reports success and hide the case.
    updater::UpdaterSettings settings;
    settings.exitProcess = [&] { exited = true; };

    // No launcher at all: the check answers "no update", an apply fails.
    updater::Updater withoutLauncher(settingsFor(endpoint, settings));
    const auto answer = withoutLauncher.check();
    ASSERT_TRUE(std::holds_alternative<json>(answer)) << error(answer);
    EXPECT_TRUE(std::get<json>(answer).is_null());
    // Neither id was handed out, yet the expected text is about the launcher, so that condition
    // has to be tested before the ids are looked up.
    EXPECT_EQ(withoutLauncher.install(1, 2), updater::kNothingToLaunch);

    // A launcher that cannot be started: the apply fails with the reason,
    // the installer stays, and a second apply fails the same way.
    settings.launch = [](const updater::InstallerCommand& command) {
        // The reason returned here comes back from install() behind the words "The installer could
        // not be started: ", as the loop below expects.
        return updater::launchInstaller("/nonexistent/quorlin-launcher", command);
    };
    auto missingLauncher = make(endpoint, fixture->caFile(), settings);
    const auto record = std::get<json>(missingLauncher.check());
    // With a launcher set, the same manifest is offered although the launcher cannot work: its
    // absence is noticed when it is started, not at the check.
    ASSERT_FALSE(record.is_null());
    const auto bytes = missingLauncher.download(record["rid"], [](const json&) {});
    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(bytes)) << std::get<std::string>(bytes);
    // Counts the folders made for written installers, recognised by package name and offered
    // version.
    const auto updateFolders = [] {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(fixture->dir()))
            count += entry.path().filename().string().starts_with("Quorlin-5.0.19-updater-");
        return count;
    };
    // Other tests leave such folders in the shared directory, so the count is compared with its
    // earlier value and not with zero.
    const std::size_t foldersBefore = updateFolders();
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(missingLauncher.install(record["rid"], std::get<std::uint32_t>(bytes)),
                  "The installer could not be started: /nonexistent/quorlin-launcher: No such file or directory");
    EXPECT_FALSE(exited);
    EXPECT_EQ(updateFolders(), foldersBefore) << "the written installer stays behind";
}

// Checks repeat every few minutes while an update waits: only the latest
// offer and the latest installer are kept.
TEST_F(UpdateFlow, RepeatedOffersKeepOnlyTheLatest) {
    bool exited = false;
    updater::UpdaterSettings settings;
    settings.exitProcess = [&] { exited = true; };
    auto updater = make(serve("repeat.json", "5.0.19", "inst.exe", "inst.exe.minisig"), fixture->caFile(), settings);
    // The manifest does not change between the two checks, yet each gives its offer a new id.
    const std::uint32_t first = std::get<json>(updater.check())["rid"];
    const std::uint32_t latest = std::get<json>(updater.check())["rid"];
    // If the ids were equal, the stale download below would be a valid one and the test would
    // prove nothing.
    ASSERT_NE(first, latest);
    const auto stale = updater.download(first, [](const json&) {});
    ASSERT_TRUE(std::holds_alternative<std::string>(stale));
    EXPECT_EQ(std::get<std::string>(stale), "no update with id " + std::to_string(first));

    // Two downloads of one offer give two installer ids, and the second takes the place of the
    // first. The offer itself stays valid for both.
    const auto earlierBytes = updater.download(latest, [](const json&) {});
    const auto latestBytes = updater.download(latest, [](const json&) {});
    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(earlierBytes));
    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(latestBytes));
    const std::uint32_t earlierId = std::get<std::uint32_t>(earlierBytes);
    EXPECT_EQ(updater.install(latest, earlierId), "no downloaded installer with id " + std::to_string(earlierId));
    // Has to be checked before the successful install below, which sets the flag.
    EXPECT_FALSE(exited);
    // An empty text is success. The launcher that make supplies starts nothing and exitProcess
    // sets a flag, so install() returns here and the test can go on.
    EXPECT_EQ(updater.install(latest, std::get<std::uint32_t>(latestBytes)), "");
    EXPECT_TRUE(exited);
    // An earlier offer's id is refused once a later one is kept.
    EXPECT_EQ(updater.install(first, std::get<std::uint32_t>(latestBytes)),
              "no update with id " + std::to_string(first));
}

// The good path ends the process, so it runs in a child.
TEST_F(UpdateFlow, InstallHandsTheVerifiedInstallerToTheLauncherAndExitsZero) {
    const std::string recorder = fixture->dir() + "/record-launch.sh";
    // The script writes one argument per line to a temporary file and renames it at the end. The
    // .out file therefore appears complete, and the wait below, which tests for its existence,
    // cannot read half a list.
    fixture->write("record-launch.sh",
                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out.tmp\"\n"
                   "mv \"$0.out.tmp\" \"$0.out\"\n");
    // A file written through a stream is not executable, so the script could not be started
    // without this.
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    struct Case {
        const char* file;
        const char* installerName;
        std::string bytesFile;
    };
    // A plain installer is named after package and version, while one from an archive keeps its
    // entry name. An empty bytesFile stands for the content of that entry, "MZ zipped".
    for (const Case& c :
         {Case{"inst.exe", "Quorlin-5.0.19-installer.exe", "inst.exe"}, Case{"setup.zip", "Quorlin-setup.exe", ""}}) {
        // The previous round's output would end the wait at once and be checked in place of the
        // new one.
        std::filesystem::remove(recorder + ".out");
        // Spaces and quotes show whether each argument arrives whole, without being split or
        // losing characters on the way.
        const std::vector<std::string> startArgs{"quorlin://trade/ETH", "two words", "say \"hi\""};
        updater::UpdaterSettings settings;
        settings.startArgs = startArgs;
        settings.launch = [recorder](const updater::InstallerCommand& command) {
            return updater::launchInstaller(recorder, command);
        };
        // _exit ends the forked child without running exit handlers or flushing stdio buffers
        // copied from the parent, so the parent's test output is not written twice.
        settings.exitProcess = [] { _exit(0); };
        auto updater =
            make(serve(std::string(c.file) + "-good.json", "5.0.19", c.file, std::string(c.file) + ".minisig"),
                 fixture->caFile(), settings);
        const auto record = std::get<json>(updater.check());
        const auto bytes = updater.download(record["rid"], [](const json&) {});
        ASSERT_TRUE(std::holds_alternative<std::uint32_t>(bytes)) << std::get<std::string>(bytes);

        // The fork comes after the download, so the child has its own copy of the updater with the
        // offer and the verified installer, and both ids are valid there.
        const pid_t child = fork();
        if (child == 0) {
            updater.install(record["rid"], std::get<std::uint32_t>(bytes));
            _exit(3);  // install returned: it failed
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Must hold before the exit code is read, which has a meaning only after a normal end.
        // Code 0 comes from exitProcess and 3 from an install() that returned.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.file;

        // The child does not have to outlive the script it launched, so its end does not mean that
        // the script is done. Waits up to 5 seconds, 100 rounds of 50 ms.
        for (int i = 0; i < 100 && !std::filesystem::exists(recorder + ".out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream out(recorder + ".out");
        std::vector<std::string> args;
        for (std::string line; std::getline(out, line);) args.push_back(line);
        // The installer path, four switches and three start arguments make 8. Fatal, because
        // args[0] is used next.
        ASSERT_EQ(args.size(), 8u) << c.file;
        const std::filesystem::path installer = args[0];
        EXPECT_EQ(installer.filename(), c.installerName);
        EXPECT_TRUE(installer.parent_path().filename().string().starts_with("Quorlin-5.0.19-updater-"));
        // The folder name ends in six characters after the prefix; their number is checked, not
        // their value.
        EXPECT_EQ(installer.parent_path().filename().string().size(),
                  std::string("Quorlin-5.0.19-updater-").size() + 6);
        // The start arguments must come last and in their order, right after "/ARGS".
        EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.end()),
                  (std::vector<std::string>{"/P", "/R", "/UPDATE", "/ARGS", "quorlin://trade/ETH", "two words",
                                            "say \"hi\""}));
        std::ifstream written(installer, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        // The child wrote this file in the shared folder, so the parent can compare it byte by
        // byte with what was served, or with the archive's entry.
        EXPECT_EQ(content, c.bytesFile.empty() ? std::string("MZ zipped") : fixture->read(c.bytesFile));
    }
}

}  // namespace
