#pragma once
#include "installer.h"
#include "manifest.h"
#include "semanticVersion.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorlin::updater {

struct UpdaterSettings {
    std::vector<std::string> endpoints;
    std::string pubkey;  // base64 of the minisign public-key file
    config::SemanticVersion currentVersion;
    std::string packageName;
    InstallMode mode = InstallMode::Passive;
    std::vector<std::string> installerArgs;
    std::vector<std::string> startArgs;  // the program's own arguments
    std::optional<std::string> caFile;   // test builds only
    std::filesystem::path tempDir;
    // Starts the installer and answers why it could not, if it could not.
    // Unset on a platform with nothing to start: then no update is offered,
    // since applying one would end the program with nothing installed.
    std::function<std::optional<std::string>(const InstallerCommand&)> launch;
    // Ends the process once the installer has been started.
    std::function<void()> exitProcess;
};

template <class T>
using Result = std::variant<T, std::string>;  // the value or the failure text

// The host's updater: check, download and install, with the update and
// installer resources they hand to the page as integer ids.
class Updater {
public:
    explicit Updater(UpdaterSettings settings);

    // The update record, or null when nothing newer is offered.
    Result<nlohmann::json> check();
    // Streams Started/Progress/Finished to `onEvent`, verifies the
    // signature, and answers the installer's id.
    Result<std::uint32_t> download(std::uint32_t updateRid, const std::function<void(const nlohmann::json&)>& onEvent);
    // Returns only on failure: success ends the process.
    std::string install(std::uint32_t updateRid, std::uint32_t bytesRid);
    bool close(std::uint32_t rid);

private:
    struct Offer {
        std::string version;
        PlatformEntry entry;
    };
    // Shared, so a lookup does not copy a whole installer.
    using Installer = std::shared_ptr<const std::vector<std::uint8_t>>;
    using Resource = std::variant<Offer, Installer>;

    // Keeps `resource` in place of any earlier one of its kind: the page
    // only ever applies its latest offer, and checks repeat every few
    // minutes while an update waits.
    std::uint32_t keep(Resource resource);
    std::optional<Resource> find(std::uint32_t rid);
    std::string userAgent() const;

    UpdaterSettings settings_;
    std::mutex lock_;
    std::map<std::uint32_t, Resource> resources_;
    std::uint32_t nextRid_ = 1;
};

inline constexpr std::string_view kNothingToLaunch =
    "No installer can be started on this platform, so the update was not applied";

inline constexpr std::string_view kInsecureEndpoint =
    "The configured updater endpoint must use a secure protocol like `https`.";

}  // namespace quorlin::updater
