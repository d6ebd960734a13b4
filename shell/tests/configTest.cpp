/*
 * Pins the values built into the application: the version parser's rules, the product and package
 * constants, and the settings of the two configured plugins. Contexts are built from a file table
 * made in memory, so no packaged files are needed. The updater's public key is decoded in two
 * steps, first the file and then the key line inside it, to prove that its structure is intact.
 */
#include "appContext.h"
#include "fileTableWriter.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {
using quorlin::config::parseSemanticVersion;

TEST(SemanticVersion, ParsesAndRefuses) {
    const auto v = parseSemanticVersion("5.0.18");
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, (quorlin::config::SemanticVersion{5, 0, 18, "", ""}));
    const auto full = parseSemanticVersion("1.2.3-rc.1+build.7");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->preRelease, "rc.1");
    EXPECT_EQ(full->build, "build.7");
    // Numbers may not have leading zeros, and this includes a numeric pre-release part such as 01.
    // A dash or a plus must be followed by something.
    for (const char* bad : {"5.0", "5.0.18.0", "05.0.1", "v5.0.18", "5.0.x", "1.2.3-", "1.2.3-01", "1.2.3+", ""})
        EXPECT_FALSE(parseSemanticVersion(bad)) << bad;
}

TEST(AppContext, CarriesTheBuildConstants) {
    // A table with a single compressed file; the lookup near the end of the test must give its
    // text back unpacked.
    const std::string blob = quorlin::writeFileTable({{"/index.html", quorlin::brotliCompress("<p>", 1), 3}});
    const auto context = quorlin::config::build_app_context(quorlin::EmbeddedFileTable(blob));
    const auto& c = context.config;
    EXPECT_EQ(c.productName, "Quorlin");
    EXPECT_EQ(c.version, "5.0.18");
    EXPECT_TRUE(c.identifier.ends_with(".desktop"));
    EXPECT_EQ(c.devUrl, "http://localhost:3000/");
    EXPECT_EQ(c.frontendDist, "../build");
    EXPECT_EQ(c.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                                 "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_TRUE(c.windows.empty());
    EXPECT_FALSE(c.securityPolicy);
    EXPECT_FALSE(c.trayIcon);
    EXPECT_FALSE(c.freezePrototype);
    EXPECT_FALSE(c.withGlobalPluginApi);

    EXPECT_EQ(context.package.name, "Quorlin");
    EXPECT_EQ(context.package.version, (quorlin::config::SemanticVersion{5, 0, 18, "", ""}));
    EXPECT_EQ(context.package.authors, "Quorlin");
    EXPECT_EQ(context.package.description, "Quorlin Perps Desktop");
    EXPECT_EQ(context.package.shortName, "quorlin-desktop");
    EXPECT_FALSE(context.appIcon);
    EXPECT_EQ(context.defaultWindowIcon.width, 32);
    EXPECT_EQ(context.defaultWindowIcon.height, 32);
    EXPECT_EQ(context.assets->lookup_file("/index.html"), "<p>");
    EXPECT_TRUE(context.pluginGlobalScripts.empty());
}

TEST(AppContext, PluginSettingsHoldExactlyDeepLinkAndUpdater) {
    // An empty file table will do, since the plugin settings do not come from the files.
    const auto context = quorlin::config::build_app_context(quorlin::EmbeddedFileTable());
    const auto& plugins = context.config.plugins;
    ASSERT_EQ(plugins.size(), 2u);
    EXPECT_EQ(plugins.at("deep-link"), nlohmann::json::parse(R"({"desktop":{"schemes":["quorlin"]}})"));

    const auto& updater = plugins.at("updater");
    ASSERT_EQ(updater.size(), 2u);
    ASSERT_EQ(updater.at("endpoints").size(), 1u);
    const std::string endpoint = updater.at("endpoints")[0];
    EXPECT_TRUE(endpoint.starts_with("https://"));
    EXPECT_TRUE(endpoint.ends_with("/updates/latest.json"));

    // The key is the base64 text of a minisign public-key file: a comment
    // line, then "Ed", an 8-byte key id and a 32-byte Ed25519 key.
    const std::string pubkey = updater.at("pubkey");
    ASSERT_EQ(pubkey.size(), 152u);
    ASSERT_GE(sodium_init(), 0);
    // Four base64 characters give at most three bytes, so 152 characters need no more than 114 and
    // a buffer of the text's own length is large enough.
    std::string file(pubkey.size(), '\0');
    std::size_t length = 0;
    ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(file.data()), file.size(), pubkey.c_str(),
                                pubkey.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
              0);
    file.resize(length);
    ASSERT_TRUE(file.starts_with("untrusted comment: "));
    const auto newline = file.find('\n');
    // After the first newline there are size - newline - 1 characters; taking one fewer leaves out
    // the newline that closes the file, which the strict decoder below would reject.
    const std::string keyLine = file.substr(newline + 1, file.size() - newline - 2);
    unsigned char key[64];
    std::size_t keyLength = 0;
    ASSERT_EQ(sodium_base642bin(key, sizeof key, keyLine.c_str(), keyLine.size(), nullptr, &keyLength, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0);
    // 2 bytes of algorithm mark, 8 of key id and 32 of key make 42.
    EXPECT_EQ(keyLength, 42u);
    EXPECT_EQ(key[0], 'E');
    EXPECT_EQ(key[1], 'd');
}

}  // namespace
