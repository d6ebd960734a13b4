/*
 * Assembles the application context from constants compiled into the program and an icon embedded
 * as raw bytes. build_app_context fills the configuration first, then checks the development URL,
 * the version text and the icon size, and throws before any context exists if one is wrong. The
 * finished context owns its configuration and asset table but only points at the icon bytes.
 */
#include "appContext.h"

#include <stdexcept>

extern "C" const std::uint8_t quorlin_window_icon_start[];
// Marks the position just past the last icon byte; the distance between the two symbols is the
// icon's size.
extern "C" const std::uint8_t quorlin_window_icon_end[];

namespace quorlin::config {
namespace {

constexpr std::string_view kProductName = "Quorlin";
constexpr std::string_view kVersion = "5.0.18";
constexpr std::string_view kIdentifier = "com.zkquorlin.desktop";
constexpr std::string_view kDevUrl = "http://localhost:3000/";

// Where releases are published, and the public half of the key that signs
// every installer (base64 of a minisign public-key file).
constexpr std::string_view kUpdaterEndpoint = "https://releases.zkquorlin.com/updates/latest.json";
constexpr std::string_view kUpdaterPubkey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgRkIxRDI1NjU3ODk5Mzk4RApSV1NOT1psNFpTVWQrMGdTN3p0OGZLbkF2UGMybT"
    "dSeDQ3UlEyMEcwb001R2dRanNERjNISldrMwo=";

constexpr std::string_view kAuthors = "Quorlin";
constexpr std::string_view kDescription = "Quorlin Perps Desktop";
constexpr std::string_view kShortName = "quorlin-desktop";

constexpr int kIconSide = 32;

}  // namespace

AppContext build_app_context(EmbeddedFileTable assets) {
    Configuration config;
    config.productName = kProductName;
    config.version = kVersion;
    config.identifier = kIdentifier;
    config.devUrl = kDevUrl;
    if (!config.devUrl.starts_with("http://")) throw std::invalid_argument("development URL");
    config.frontendDist = "../build";
    config.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
    config.plugins = nlohmann::json::object();
    // The JSON library reads nested pairs as objects and a single braced text as a one-element
    // array, so schemes becomes a list.
    config.plugins["deep-link"] = {{"desktop", {{"schemes", {"quorlin"}}}}};
    config.plugins["updater"] = {{"endpoints", {kUpdaterEndpoint}}, {"pubkey", kUpdaterPubkey}};

    auto version = parseSemanticVersion(kVersion);
    if (!version) throw std::invalid_argument("package version");

    // Four bytes per pixel make 4096 in all. WindowIcon carries no length, so a shorter image
    // would be read past its end.
    if (quorlin_window_icon_end - quorlin_window_icon_start != kIconSide * kIconSide * 4)
        throw std::logic_error("default window icon is not 32 x 32 RGBA");

    return AppContext{
        std::move(config),
        PackageInfo{kProductName, std::move(*version), kAuthors, kDescription, kShortName},
        std::nullopt,
        WindowIcon{quorlin_window_icon_start, kIconSide, kIconSide},
        buildCommandAuthority(),
        std::make_unique<const EmbeddedFileTable>(assets),
        {},
    };
}

}  // namespace quorlin::config
