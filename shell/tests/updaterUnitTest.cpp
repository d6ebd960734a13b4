/*
 * Pins down the steps of an update: ordering versions, reading a release manifest, filling in an
 * endpoint, recognising an installer by its bytes, placing it in a folder and building the command
 * that starts it. The functions that can fail return a variant whose string alternative is the
 * error text, so the tests compare exact messages as well as results. The tests share no state and
 * can run in any order. The one that changes TMPDIR puts it back before it goes on, and the
 * archive test works in a folder of its own.
 */
#include "desktopPlugins.h"
#include "updater/installer.h"
#include "updater/manifest.h"
#include "updater/versionOrder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>

namespace {
using namespace quorlin::updater;
using nlohmann::json;

// Negative when a is the lower version, zero when equal, positive when higher. Both parse results
// are dereferenced unchecked, so pass nothing but valid semantic versions.
int order(const char* a, const char* b) {
    return compareVersions(*quorlin::config::parseSemanticVersion(a), *quorlin::config::parseSemanticVersion(b));
}

TEST(VersionOrder, FollowsSemverThenBuildMetadata) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Semver gives build metadata no rank, but here it breaks ties: 1.0.0 is below 1.0.0+1.
    // Numeric parts compare as numbers (+9 below +10), and at equal value the one with a leading
    // zero is higher (+1 below +01). Numbers rank below text (+999 below +a), and a longer list
    // beats its own prefix (+a below +a.1).
    for (const Case c : {Case{"5.0.18", "5.0.19"}, Case{"5.0.19", "5.1.0"}, Case{"5.9.9", "10.0.0"},
                         Case{"5.0.18-rc.1", "5.0.18"}, Case{"5.0.19-beta.1", "5.0.19"},
                         Case{"1.0.0-alpha", "1.0.0-alpha.1"}, Case{"1.0.0-alpha.1", "1.0.0-alpha.beta"},
                         Case{"1.0.0-beta.2", "1.0.0-beta.11"}, Case{"1.0.0-rc.1", "1.0.0"}, Case{"1.0.0", "1.0.0+1"},
                         Case{"1.0.0+9", "1.0.0+10"}, Case{"1.0.0+1", "1.0.0+01"}, Case{"1.0.0+999", "1.0.0+a"},
                         Case{"1.0.0+ab", "1.0.0+abc"}, Case{"1.0.0+ab", "1.0.0+b"}, Case{"1.0.0+a", "1.0.0+a.1"}}) {
        // Each pair is tried in both directions, so a comparison that answers the same whichever
        // way round it is asked cannot pass.
        EXPECT_LT(order(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
        EXPECT_GT(order(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
    }
    EXPECT_EQ(order("5.0.18", "5.0.18"), 0);
    EXPECT_EQ(order("1.0.0+a.01", "1.0.0+a.01"), 0);
}

TEST(Manifest, PlatformsOutrankTheTopLevelPairAndKeysComeInOrder) {
    const json entry{{"url", "https://a/nsis"}, {"signature", "s1"}};
    const json plain{{"url", "https://a/plain"}, {"signature", "s2"}};
    struct Case {
        json manifest;
        std::string url;  // empty: no platform entry
    };
    // The more specific windows-x86_64-nsis key beats windows-x86_64. Once a platforms table
    // exists, the top-level url is no fallback: the third manifest has a usable top-level pair but
    // just a darwin entry, and must end in an error.
    const Case cases[] = {
        {{{"version", "1.0.0"}, {"platforms", {{"windows-x86_64", plain}, {"windows-x86_64-nsis", entry}}}},
         "https://a/nsis"},
        {{{"version", "1.0.0"}, {"platforms", {{"windows-x86_64", plain}}}}, "https://a/plain"},
        {{{"version", "1.0.0"}, {"url", "https://top"}, {"signature", "s"}, {"platforms", {{"darwin-aarch64", plain}}}},
         ""},
        {{{"version", "1.0.0"}, {"url", "https://top"}, {"signature", "s"}}, "https://top"},
    };
    for (const Case& c : cases) {
        const auto read = readManifest(c.manifest);
        // The streamed std::get runs when the assertion fails, which is when the variant holds the
        // string. ASSERT is needed because the next line would throw on an error result.
        ASSERT_TRUE(std::holds_alternative<ReleaseManifest>(read)) << std::get<std::string>(read);
        const auto platform = choosePlatform(std::get<ReleaseManifest>(read));
        if (c.url.empty())
            EXPECT_TRUE(std::get<std::string>(platform).starts_with("None of the fallback platforms")) << c.manifest;
        else
            EXPECT_EQ(std::get<PlatformEntry>(platform).url, c.url) << c.manifest;
    }
    // An entry without its signature breaks the manifest.
    EXPECT_EQ(std::get<std::string>(
                  readManifest({{"version", "1.0.0"}, {"platforms", {{"windows-x86_64", {{"url", "u"}}}}}})),
              "missing field `signature`");
    // A value of the wrong type is reported by field name, not converted to text.
    EXPECT_EQ(std::get<std::string>(readManifest({{"version", 5}})), "invalid type for `version`: expected a string");
}

TEST(Manifest, DatesAndEndpointPlaceholders) {
    // Accepted forms include a lower-case t or a space as separator, second 60 for a leap second,
    // and 29 February in a leap year.
    for (const char* good : {"2026-12-01T10:00:00Z", "2026-02-28t23:59:60.123+05:30", "2024-02-29 00:00:00-00:00"})
        EXPECT_FALSE(rfc3339Error(good)) << good;
    // In order: no time, month 13, 29 February in a common year, no offset, hour 25, a dot without
    // digits, an offset without its colon.
    for (const char* bad : {"2026-12-01", "2026-13-01T00:00:00Z", "2025-02-29T00:00:00Z", "2026-12-01T10:00:00",
                            "2026-12-01T25:00:00Z", "2026-12-01T10:00:00.Z", "2026-12-01T10:00:00+0530"})
        EXPECT_TRUE(rfc3339Error(bad)) << bad;
    // Braces written as %7B and %7D count as placeholders too, since a URL may arrive with them
    // already percent-encoded.
    EXPECT_EQ(expandEndpoint("https://h/{{target}}/{{arch}}/%7B%7Bcurrent_version%7D%7D?b={{bundle_type}}", "5.0.18"),
              "https://h/windows/x86_64/5.0.18?b=nsis");
    EXPECT_EQ(expandEndpoint("https://h/updates/latest.json", "5.0.18"), "https://h/updates/latest.json");
}

TEST(Installer, KindFromTheFirstBytes) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        Bytes bytes;
        std::optional<InstallerKind> kind;
    };
    // Short input must give no kind instead of a read past the end. A partial match is not enough
    // either: 50 4B 30 30 counts as Zip when 50 4B 03 04 follows, and Msi needs more than its
    // first four bytes.
    const Case cases[] = {
        {{0x50, 0x4B, 0x03, 0x04, 9}, InstallerKind::Zip},
        {{0x50, 0x4B, 0x05, 0x06}, InstallerKind::Zip},
        {{0x50, 0x4B, 0x07, 0x08}, InstallerKind::Zip},
        {{0x50, 0x4B, 0x30, 0x30, 0x50, 0x4B, 0x03, 0x04}, InstallerKind::Zip},
        {{0x4D, 0x5A}, InstallerKind::Nsis},
        {{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0}, InstallerKind::Msi},
        {{0xD0, 0xCF, 0x11, 0xE0}, std::nullopt},
        {{0x50, 0x4B, 0x30, 0x30}, std::nullopt},
        {{0x4D}, std::nullopt},
        {{}, std::nullopt},
        {{0x7F, 'E', 'L', 'F'}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(installerKind(c.bytes), c.kind) << c.bytes.size();
}

// A ZIP archive in memory with these entries (a name ending in "/" is a folder).
std::vector<std::uint8_t> zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up one reference to the source. This extra one keeps the buffer alive so the
    // finished archive can be read back from it.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries) {
        // The final 0 of zip_source_buffer means libzip neither copies nor frees the content. It
        // is read at zip_close, so the entries must stay alive until then.
        if (name.ends_with('/'))
            zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        else
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0),
                         ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    std::vector<std::uint8_t> bytes;
    zip_source_open(buffer);
    std::uint8_t chunk[4096];
    // The read returns 0 at the end and a negative number on failure, and both end the loop.
    for (zip_int64_t got; (got = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

TEST(Installer, ZipArchivesArePlacedOnlyInsideTheirFolderAndFailCleanly) {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/quorlin-zip-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::filesystem::path temp = pattern;
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Entries entries;
        std::string failure;  // empty: placed as "setup.exe"
    };
    // An installer counts at the top level of the archive, so docs/setup.exe is reported as not
    // found. With a file "a" followed by a folder entry "a/", the error names a/b, the first entry
    // that really needs the folder.
    const Case cases[] = {
        {{{"docs/", ""}, {"docs/readme.txt", "x"}, {"setup.exe", "MZ"}}, ""},
        {{{"../setup.exe", "MZ"}}, "unsafe path in the ZIP archive: ../setup.exe"},
        {{{"a/../../setup.exe", "MZ"}}, "unsafe path in the ZIP archive: a/../../setup.exe"},
        {{{"/tmp/setup.exe", "MZ"}}, "unsafe path in the ZIP archive: /tmp/setup.exe"},
        // A file where a folder must go: a failure of the install, not of the host.
        {{{"a", "x"}, {"a/setup.exe", "MZ"}}, "could not extract a/setup.exe"},
        {{{"a", "x"}, {"a/", ""}, {"a/b", "x"}, {"setup.exe", "MZ"}}, "could not extract a/b"},
        {{{"docs/readme.txt", "x"}, {"docs/setup.exe", "MZ"}},
         "binary for the current target not found in the archive"},
    };
    for (const Case& c : cases) {
        const auto placed = placeInstaller(zipOf(c.entries), "Quorlin", "5.0.19", temp);
        if (c.failure.empty()) {
            ASSERT_TRUE(std::holds_alternative<PlacedInstaller>(placed)) << std::get<std::string>(placed);
            EXPECT_EQ(std::get<PlacedInstaller>(placed).file.filename(), "setup.exe");
            // The kind is that of the extracted program, not Zip, because it decides which command
            // line is built.
            EXPECT_EQ(std::get<PlacedInstaller>(placed).kind, InstallerKind::Nsis);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(placed)) << c.failure;
            EXPECT_EQ(std::get<std::string>(placed), c.failure);
        }
    }
    // A failed install took its folder and what it had extracted with it: only the placed one is left.
    std::vector<std::filesystem::path> left(std::filesystem::directory_iterator(temp), {});
    // All cases share one folder and just the first succeeds, so a second entry would be the
    // remains of a failed install. ASSERT also guards left[0] below.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].filename().string().starts_with("Quorlin-5.0.19-updater-")) << left[0];
    EXPECT_TRUE(std::filesystem::exists(left[0] / "setup.exe"));
    std::filesystem::remove_all(temp);
}

// The host starts whatever TMPDIR says; only applying an update needs the folder.
TEST(Installer, AMissingTemporaryFolderFailsTheInstallNotTheHost) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TMPDIR", "/nonexistent/quorlin-tmp", 1);
    quorlin::UpdaterPlugin plugin({}, {});
    EXPECT_NO_THROW(plugin.initialise(quorlin::config::build_app_context(quorlin::EmbeddedFileTable{})));
    // An unset variable is removed again, not set to empty, so later tests see the environment
    // they would have had.
    if (before)
        setenv("TMPDIR", before->c_str(), 1);
    else
        unsetenv("TMPDIR");

    const std::vector<std::uint8_t> exe{0x4D, 0x5A, 0};
    // TMPDIR is already restored here; the empty last argument is what stands for having no
    // temporary folder.
    const auto placed = placeInstaller(exe, "Quorlin", "5.0.19", {});
    ASSERT_TRUE(std::holds_alternative<std::string>(placed));
    EXPECT_EQ(std::get<std::string>(placed), "could not create the update folder: there is no temporary folder");
}

TEST(Installer, ArgumentsReachWindowsProgramsAsOneEach) {
    const std::pair<const char*, const char*> quoted[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir\\", "C:\\dir\\"},
        {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
    };
    for (const auto& [arg, expected] : quoted) EXPECT_EQ(windowsQuote(arg), expected) << arg;

    // Quotes are doubled because the result sits inside the quoted LAUNCHAPPARGS value. A wrapping
    // quote becomes two and a quote within the argument four, so the text ends in six after hi.
    // For --flag=a b just the value is wrapped, but x=a b, without the dashes, is wrapped whole.
    const std::pair<const char*, const char*> msi[] = {
        {"", "\"\"\"\""},
        {"plain", "plain"},
        {"two words", "\"\"two words\"\""},
        {"say \"hi\"", "\"\"say \"\"\"\"hi\"\"\"\"\"\""},
        {"--flag=a b", "--flag=\"\"a b\"\""},
        {"x=a b", "\"\"x=a b\"\""},
    };
    for (const auto& [arg, expected] : msi) EXPECT_EQ(msiEscape(arg), expected) << arg;
}

TEST(Installer, CommandLinesPerKindAndMode) {
    const std::vector<std::string> start{"quorlin://a b"};
    // What follows /ARGS is handed on to the started program, so the installer's own switches must
    // come before it.
    const auto nsis = nsisCommand("C:\\t\\Quorlin-5.0.19-installer.exe", InstallMode::Passive, start, {});
    EXPECT_EQ(nsis.program, "C:\\t\\Quorlin-5.0.19-installer.exe");
    EXPECT_EQ(nsis.commandLine(), "/P /R /UPDATE /ARGS \"quorlin://a b\"");
    EXPECT_EQ(nsisCommand("i.exe", InstallMode::Quiet, {}, {"/X"}).commandLine(), "/S /R /UPDATE /ARGS /X");
    EXPECT_EQ(nsisCommand("i.exe", InstallMode::BasicUi, {}, {}).commandLine(), "/UPDATE /ARGS");

    const auto msi = msiCommand("C:\\t\\q.msi", InstallMode::Passive, {"a", "b c"}, {}, "C:\\Windows");
    EXPECT_EQ(msi.program, "C:\\Windows\\System32\\msiexec.exe");
    // The argument b c is escaped to two quotes on each side, then the joined list gets one more
    // pair, which gives the three quotes at the end.
    EXPECT_EQ(msi.args, (std::vector<std::string>{"/i", "C:\\t\\q.msi", "/passive", "/promptrestart",
                                                  "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"a \"\"b c\"\"\""}));
    // Without a Windows folder the bare program name is used, which leaves finding it to the
    // system's search.
    EXPECT_EQ(msiCommand("q.msi", InstallMode::BasicUi, {}, {}, std::nullopt).program, "msiexec.exe");
    EXPECT_EQ(msiCommand("q.msi", InstallMode::Quiet, {}, {}, std::nullopt).args[2], "/quiet");
    EXPECT_EQ(msiCommand("q.msi", InstallMode::BasicUi, {}, {}, std::nullopt).args[2], "/qb+");
}

}  // namespace
