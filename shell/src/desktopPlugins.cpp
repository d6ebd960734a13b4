/*
 * Connects page commands to the desktop. Handlers registered on a CommandRouter check their JSON
 * arguments and answer through `respond`; work that may block, such as starting programs or
 * fetching updates, moves to a detached thread that answers from there. Because such threads
 * outlive the handler call, they hold copies of what they need from it. The updater plugin builds
 * its Updater in initialise and its handlers capture the raw pointer, so initialise must run
 * before registerCommands.
 */
#include "desktopPlugins.h"

#include "buildSettings.h"
#include "launchLink.h"
#include "linkOpen.h"
#include "pageScripts.h"
#include "restart.h"
#include "updater/launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <thread>
#include <utility>

extern char** environ;

namespace quorlin {
namespace {

// Long work runs off the window's thread.
void onWorker(std::function<void()> work) { std::thread(std::move(work)).detach(); }

// Accepts an id only as an unsigned JSON integer that fits 32 bits: 7 passes, while -1, 7.5, "7"
// and 4294967296 give nothing. The range is tested on the 64-bit value because a direct 32-bit
// read would turn 4294967296 into 0.
std::optional<std::uint32_t> ridArgument(const nlohmann::json& args, const char* name) {
    const auto it = args.find(name);
    if (it == args.end() || !it->is_number_unsigned() || it->get<std::uint64_t>() > UINT32_MAX) return std::nullopt;
    return it->get<std::uint32_t>();
}

// A missing option and one of another type both count as absent, so a wrongly typed value drops
// that part of the notification instead of throwing.
std::optional<std::string> textOption(const nlohmann::json& options, const char* name) {
    const auto it = options.find(name);
    if (it == options.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// notify-send on a background task; a failure to show it is ignored.
void showNotification(const nlohmann::json& options) {
    std::vector<std::string> args{"notify-send", "--app-name=Quorlin"};
    if (auto icon = textOption(options, "icon")) args.push_back("--icon=" + *icon);
    // Ends the switches, so a title such as "-u" is shown as text.
    args.push_back("--");
    // The title is passed even when empty; without it the body would move into the title's
    // position.
    args.push_back(textOption(options, "title").value_or(""));
    if (auto body = textOption(options, "body")) args.push_back(*body);
    // The task owns copies of the strings and argv points into them, so they stay valid until the
    // child has been waited for. `mutable` is needed because posix_spawnp takes non-const
    // pointers.
    onWorker([args]() mutable {
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // Waiting reaps the child, which would otherwise remain a zombie while this program runs.
        if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, nullptr, 0);
    });
}

}  // namespace

// `updater` may be null, and resources|close then fails for every id. Otherwise the handler keeps
// the pointer without owning it, so the updater must outlive the router's use of it.
void registerCoreCommands(CommandRouter& router, const config::AppContext& context, updater::Updater* updater) {
    for (const char* module : {"app", "event", "image", "menu", "path", "resources", "tray", "webview", "window"})
        router.addPlugin(module);
    // Makes a handler for a fixed value. The value is copied at registration, so a later change to
    // the context does not reach the answers.
    const auto answer = [](const nlohmann::json& value) {
        return [value](const CommandCall&, const Respond& respond) { respond(CommandAnswer::success(value)); };
    };
    router.add("app", "name", answer(context.config.productName));
    router.add("app", "version", answer(context.config.version));
    router.add("app", "identifier", answer(context.config.identifier));
    router.add("app", "bundle_type", answer("nsis"));
    // These calls report the WebKitGTK library loaded at run time, which can differ from the
    // headers used for the build.
    router.add("app", std::string(config::kFrameworkVersionCommand),
               answer(std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) +
                      "." + std::to_string(webkit_get_micro_version())));
    router.add("resources", "close", [updater](const CommandCall& call, const Respond& respond) {
        const auto rid = ridArgument(call.args, "rid");
        // A malformed id, an absent updater and an id the updater does not close share one answer.
        if (!rid || !updater || !updater->close(*rid)) return respond(CommandAnswer::failure("resource id is invalid"));
        respond(CommandAnswer::success());
    });
}

std::vector<std::string> ShellPlugin::pageScripts() const { return {linkClickScript()}; }

void ShellPlugin::registerCommands(CommandRouter& router) {
    router.add("shell", "open", [](CommandCall call, const Respond& respond) {
        const auto path = call.args.find("path");
        if (path == call.args.end() || !path->is_string())
            return respond(CommandAnswer::failure("invalid args `path` for command `open`: expected a string"));
        // The refusal check runs before any thread or program is started.
        if (auto refusal = linkOpenRefusal(call.scopes, path->get<std::string>()))
            return respond(CommandAnswer::failure(*refusal));
        // An explicit null counts as no program, the same as leaving `with` out.
        if (auto with = call.args.find("with"); with != call.args.end() && !with->is_null())
            return respond(CommandAnswer::failure("Opening with a named program is not supported"));
        // Copied because `path` points into `call`, which ends with this handler while the worker
        // may still be running.
        const std::string address = path->get<std::string>();
        onWorker([address, respond] {
            if (auto error = openWithDesktop(address)) return respond(CommandAnswer::failure(*error));
            respond(CommandAnswer::success());
        });
    });
}

// `at` throws when the deep-link schemes are not configured, and `get` throws when one is not a
// string; neither is caught here.
void DeepLinkPlugin::initialise(const config::AppContext& context) {
    std::vector<std::string> schemes;
    const auto& settings = context.config.plugins.at("deep-link").at("desktop").at("schemes");
    for (const auto& scheme : settings) schemes.push_back(scheme.get<std::string>());
    // No page exists yet, so the start-up event reaches nobody.
    if (auto link = launchLinkFrom(args_, schemes)) setLaunchLink(*link);
}

void DeepLinkPlugin::registerCommands(CommandRouter& router) {
    router.add("deep-link", "get_current", [](const CommandCall&, const Respond& respond) {
        const auto link = currentLaunchLink();
        // The link travels as a one-element array, or null when there is none. Reading does not
        // clear it, so a reloaded page gets the same link again.
        respond(CommandAnswer::success(link ? nlohmann::json::array({*link}) : nlohmann::json(nullptr)));
    });
}

std::vector<std::string> NotificationPlugin::pageScripts() const { return {notificationScript()}; }

void NotificationPlugin::registerCommands(CommandRouter& router) {
    // Answers success without waiting for notify-send. Missing or non-object options show nothing
    // and still succeed.
    router.add("notification", "notify", [](CommandCall call, const Respond& respond) {
        const auto options = call.args.find("options");
        if (options != call.args.end() && options->is_object()) showNotification(*options);
        respond(CommandAnswer::success());
    });
    // Permission is fixed: both permission commands answer at once and the user is not asked.
    router.add("notification", "request_permission",
               [](const CommandCall&, const Respond& respond) { respond(CommandAnswer::success("granted")); });
    router.add("notification", "is_permission_granted",
               [](const CommandCall&, const Respond& respond) { respond(CommandAnswer::success(true)); });
}

void ProcessPlugin::registerCommands(CommandRouter& router) {
    router.add("process", "restart", [](const CommandCall&, const Respond& respond) {
        // The answer goes first, because nothing here ensures that one can still reach the page
        // once a restart is requested.
        respond(CommandAnswer::success());
        requestRestart();
    });
}

// Overrides replace the configured values one by one. The settings must still hold `endpoints` and
// `pubkey` when both are overridden, since both are read before the override is applied and `at`
// throws on a missing key.
void UpdaterPlugin::initialise(const config::AppContext& context) {
    const auto& settings = context.config.plugins.at("updater");
    updater::UpdaterSettings s;
    s.endpoints = settings.at("endpoints").get<std::vector<std::string>>();
    // Replaces the whole configured list, so no configured endpoint remains as a fallback.
    if (overrides_.endpoint) s.endpoints = {*overrides_.endpoint};
    s.pubkey = overrides_.pubkey.value_or(settings.at("pubkey").get<std::string>());
    // This is the package's version, a separate field from the configured one that app|version
    // answers with.
    s.currentVersion = context.package.version;
    s.packageName = std::string(context.package.name);
    s.startArgs = startArgs_;
    s.caFile = overrides_.caFile;
    // Only an install needs the temporary folder; a TMPDIR that names none
    // fails that install, not the start of the program.
    std::error_code noTemp;
    s.tempDir = std::filesystem::temp_directory_path(noTemp);
    if (noTemp) s.tempDir.clear();
    // Without a launcher nothing could install an update: none is offered.
    const std::string launcher = overrides_.launcher.value_or(QUORLIN_INSTALLER_LAUNCHER);
    // An override of "" also lands here as empty and leaves `launch` unset, even where the build
    // names a launcher.
    if (!launcher.empty())
        s.launch = [launcher](const updater::InstallerCommand& command) {
            return updater::launchInstaller(launcher, command);
        };
    // The installer takes over; the window gets no chance to close in order.
    s.exitProcess = [] { _exit(0); };
    updater_ = std::make_unique<updater::Updater>(std::move(s));
}

void UpdaterPlugin::registerCommands(CommandRouter& router) {
    // Null if initialise has not run. Handlers and their detached threads use this pointer without
    // owning it, so the plugin must outlive them.
    updater::Updater* updater = updater_.get();
    router.add("updater", "check", [updater](const CommandCall&, const Respond& respond) {
        onWorker([updater, respond] {
            auto result = updater->check();
            if (auto* failure = std::get_if<std::string>(&result)) return respond(CommandAnswer::failure(*failure));
            respond(CommandAnswer::success(std::get<nlohmann::json>(result)));
        });
    });
    // Shared by download and download_and_install. Progress events are posted to the page as
    // scripts for its `onEvent` channel; without a channel the download runs with no progress
    // reports.
    const auto download = [updater](CommandCall call, const Respond& respond, bool thenInstall) {
        const auto rid = ridArgument(call.args, "rid");
        const auto channel = call.args.contains("onEvent") ? channelId(call.args["onEvent"]) : std::nullopt;
        if (!rid) return respond(CommandAnswer::failure("invalid args `rid` for command `download`"));
        onWorker([updater, respond, rid, channel, post = call.post, thenInstall] {
            auto result = updater->download(*rid, [&](const nlohmann::json& event) {
                if (channel) post(channelScript(*channel, event));
            });
            if (auto* failure = std::get_if<std::string>(&result)) return respond(CommandAnswer::failure(*failure));
            // The download yields a second resource id, for the bytes; install needs it together
            // with the update's own id.
            const std::uint32_t bytes = std::get<std::uint32_t>(result);
            if (!thenInstall) return respond(CommandAnswer::success(bytes));
            // Whatever install returns is answered as a failure, since a successful install is
            // meant to end in exitProcess, not in an answer.
            respond(CommandAnswer::failure(updater->install(*rid, bytes)));
        });
    };
    router.add("updater", "download",
               [download](CommandCall call, const Respond& respond) { download(std::move(call), respond, false); });
    router.add("updater", "download_and_install",
               [download](CommandCall call, const Respond& respond) { download(std::move(call), respond, true); });
    router.add("updater", "install", [updater](const CommandCall& call, const Respond& respond) {
        const auto updateRid = ridArgument(call.args, "updateRid");
        const auto bytesRid = ridArgument(call.args, "bytesRid");
        if (!updateRid || !bytesRid) return respond(CommandAnswer::failure("invalid args for command `install`"));
        onWorker([updater, respond, u = *updateRid, b = *bytesRid] {
            respond(CommandAnswer::failure(updater->install(u, b)));
        });
    });
}

}  // namespace quorlin
