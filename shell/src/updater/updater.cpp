/*
 * Carries an update through three calls: check keeps a newer release as an offer, download fetches
 * and verifies that offer's installer, and install writes it out and launches it. The caller
 * passes integer ids from one call to the next, and keep, find and close resolve them in one map
 * under a lock that is not held during transfers or launches. Installer bytes are kept only after
 * their signature verifies, and install relies on that without checking again.
 */
#include "updater.h"

#include "httpGet.h"
#include "minisign.h"
#include "versionOrder.h"

#include <charconv>

namespace quorlin::updater {
namespace {

// Rebuilds the text from the parsed parts: 1, 2, 3 with pre-release "beta.1" gives "1.2.3-beta.1".
std::string versionText(const config::SemanticVersion& v) {
    std::string text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    if (!v.preRelease.empty()) text += "-" + v.preRelease;
    if (!v.build.empty()) text += "+" + v.build;
    return text;
}

// Accepts the scheme in all lower or all upper case only, and requires something after it.
bool isHttps(const std::string& url) {
    return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

// A decimal number with an optional "+", or null.
nlohmann::json contentLength(const std::optional<std::string>& header) {
    if (!header) return nullptr;
    std::string_view text = *header;
    if (text.starts_with('+')) text.remove_prefix(1);
    std::uint64_t value = 0;
    // from_chars stops at the first non-digit, so without the `end` test "12 kB" would count as
    // 12. A value too large for 64 bits sets `error` and also gives null.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return nullptr;
    return value;
}

}  // namespace

Updater::Updater(UpdaterSettings settings) : settings_(std::move(settings)) {}

std::string Updater::userAgent() const { return "quorlin-updater/" + versionText(settings_.currentVersion); }

std::uint32_t Updater::keep(Resource resource) {
    std::lock_guard guard(lock_);
    // The variant index is the kind, so a new offer replaces the old offer but leaves a kept
    // installer alone. Ids count upwards, so a replaced id finds nothing instead of reaching its
    // successor.
    std::erase_if(resources_, [&](const auto& kept) { return kept.second.index() == resource.index(); });
    const std::uint32_t rid = nextRid_++;
    resources_.emplace(rid, std::move(resource));
    return rid;
}

// Returns a copy made under the lock, so the caller can go on using it while another thread
// replaces or closes the entry.
std::optional<Updater::Resource> Updater::find(std::uint32_t rid) {
    std::lock_guard guard(lock_);
    const auto it = resources_.find(rid);
    if (it == resources_.end()) return std::nullopt;
    return it->second;
}

bool Updater::close(std::uint32_t rid) {
    std::lock_guard guard(lock_);
    return resources_.erase(rid) > 0;
}

Result<nlohmann::json> Updater::check() {
    if (!settings_.launch) return nlohmann::json(nullptr);
    // All endpoints are checked before the first request, so a single insecure one stops the whole
    // check.
    for (const std::string& endpoint : settings_.endpoints)
        if (!isHttps(endpoint)) return std::string(kInsecureEndpoint);

    const std::string current = versionText(settings_.currentVersion);
    std::optional<std::string> remembered;
    std::optional<ReleaseManifest> manifest;
    // Endpoints are tried in order until one gives a readable manifest. A transport or manifest
    // error is remembered and the next one is tried; other statuses outside 2xx are passed over
    // without a record. A 204 means no update and ends the check, and so does a body that isn't
    // JSON, as an error.
    for (const std::string& endpoint : settings_.endpoints) {
        std::string body;
        const HttpOutcome outcome =
            httpGet({expandEndpoint(endpoint, current), "application/json", userAgent(), "https", settings_.caFile},
                    [&body](const HttpHead&, std::span<const std::uint8_t> chunk) {
                        body.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
                        return true;
                    });
        if (outcome.transportError) {
            remembered = outcome.transportError;
            continue;
        }
        const long status = outcome.head.status;
        if (status == 204) return nlohmann::json(nullptr);
        if (status < 200 || status > 299) continue;
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(body);
        } catch (const nlohmann::json::exception& e) {
            return "error decoding response body: " + std::string(e.what());
        }
        auto read = readManifest(json);
        if (auto* failure = std::get_if<std::string>(&read)) {
            remembered = *failure;
            continue;
        }
        manifest = std::move(std::get<ReleaseManifest>(read));
        // Without this reset, an earlier endpoint's failure would be returned although this one
        // succeeded.
        remembered.reset();
        break;
    }
    // The last remembered failure wins over the general text: a transport error followed by a 404
    // reports the transport error.
    if (remembered) return *remembered;
    if (!manifest) return std::string("Could not fetch a valid release JSON from the remote");

    // Chosen before the versions are compared, so a manifest without a matching platform is an
    // error even when it offers nothing newer.
    auto platform = choosePlatform(*manifest);
    if (auto* failure = std::get_if<std::string>(&platform)) return *failure;
    if (compareVersions(manifest->version, settings_.currentVersion) <= 0) return nlohmann::json(nullptr);

    const std::string offered = versionText(manifest->version);
    const std::uint32_t rid = keep(Offer{offered, std::get<PlatformEntry>(platform)});
    return nlohmann::json{{"rid", rid},
                          {"currentVersion", current},
                          {"version", offered},
                          {"date", manifest->pubDate ? nlohmann::json(*manifest->pubDate) : nlohmann::json(nullptr)},
                          {"body", manifest->notes ? nlohmann::json(*manifest->notes) : nlohmann::json(nullptr)},
                          {"rawJson", manifest->raw}};
}

Result<std::uint32_t> Updater::download(std::uint32_t updateRid,
                                        const std::function<void(const nlohmann::json&)>& onEvent) {
    const auto resource = find(updateRid);
    // `offer` points into the local copy `resource`, which must therefore live until the signature
    // has been checked.
    const Offer* offer = resource ? std::get_if<Offer>(&*resource) : nullptr;
    if (!offer) return "no update with id " + std::to_string(updateRid);

    std::vector<std::uint8_t> buffer;
    bool started = false;
    std::optional<long> refused;
    const HttpOutcome outcome = httpGet(
        {offer->entry.url, "application/octet-stream", userAgent(), "http,https", settings_.caFile},
        [&](const HttpHead& head, std::span<const std::uint8_t> chunk) {
            // Stops at the first chunk of a refused response, so an error page never reaches
            // `buffer` or produces events.
            if (head.status < 200 || head.status > 299) {
                refused = head.status;
                return false;
            }
            // Started goes out with the first accepted chunk, once the headers are known; each
            // Progress then carries the size of its own chunk, not a running total.
            if (!started) {
                onEvent({{"event", "Started"}, {"data", {{"contentLength", contentLength(head.contentLength)}}}});
                started = true;
            }
            onEvent({{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
            buffer.insert(buffer.end(), chunk.begin(), chunk.end());
            return true;
        });
    const long status = refused ? *refused : outcome.head.status;
    if (!outcome.transportError && (status < 200 || status > 299))
        return "Download request failed with status: " + statusText(status);
    if (outcome.transportError) return *outcome.transportError;
    // Finished marks the end of the transfer only. The signature check can still fail after it, so
    // the returned result decides.
    onEvent({{"event", "Finished"}});

    if (auto failure = verifyMinisign(buffer, settings_.pubkey, offer->entry.signature)) return *failure;
    return keep(std::make_shared<const std::vector<std::uint8_t>>(std::move(buffer)));
}

std::string Updater::install(std::uint32_t updateRid, std::uint32_t bytesRid) {
    if (!settings_.launch) return std::string(kNothingToLaunch);
    const auto update = find(updateRid);
    const Offer* offer = update ? std::get_if<Offer>(&*update) : nullptr;
    if (!offer) return "no update with id " + std::to_string(updateRid);
    // This copy shares ownership of the bytes, so they stay alive here even if the id is closed
    // meanwhile.
    const auto bytesResource = find(bytesRid);
    const auto* bytes = bytesResource ? std::get_if<Installer>(&*bytesResource) : nullptr;
    if (!bytes) return "no downloaded installer with id " + std::to_string(bytesRid);

    auto placed = placeInstaller(**bytes, settings_.packageName, offer->version, settings_.tempDir);
    if (auto* failure = std::get_if<std::string>(&placed)) return *failure;
    const auto& installer = std::get<PlacedInstaller>(placed);
    const char* systemRoot = std::getenv("SYSTEMROOT");
    const InstallerCommand command =
        installer.kind == InstallerKind::Msi
            ? msiCommand(installer.file.string(), settings_.mode, settings_.startArgs, settings_.installerArgs,
                         systemRoot ? std::optional<std::string>(systemRoot) : std::nullopt)
            : nsisCommand(installer.file.string(), settings_.mode, settings_.startArgs, settings_.installerArgs);
    // The program ends only once something is there to install; otherwise
    // it keeps running and the page may apply again.
    if (auto failure = settings_.launch(command)) {
        // Removes the folder holding the placed installer. A cleanup error is ignored so that the
        // launch failure is the one reported.
        std::error_code ignored;
        std::filesystem::remove_all(installer.file.parent_path(), ignored);
        return "The installer could not be started: " + *failure;
    }
    // Reached only after a successful launch; after a failure both ids stay valid for another
    // attempt.
    close(bytesRid);
    if (settings_.exitProcess) settings_.exitProcess();
    // The empty text means success, and is returned when `exitProcess` is unset or comes back.
    return {};
}

}  // namespace quorlin::updater
