#include "vaultPlugin.h"

#include <libsecret/secret.h>
#include <sodium.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

namespace quorlin {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr const char* kPurpose = "signature-vault";

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema made{};
        made.name = "com.zkquorlin.desktop.VaultKey";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &s;
}

// Two first calls at once must not make two keys.
std::mutex& storeLock() {
    static std::mutex lock;
    return lock;
}

CommandAnswer storeFailure(GError* error) {
    std::string text = "No secret store answered";
    if (error) text += std::string(": ") + error->message;
    g_clear_error(&error);
    return CommandAnswer::failure(text);
}

bool isKeyText(const char* text) {
    unsigned char bytes[kKeyBytes + 1];
    std::size_t length = 0;
    const bool ok = sodium_base642bin(bytes, sizeof bytes, text, std::strlen(text), nullptr, &length, nullptr,
                                      sodium_base64_VARIANT_ORIGINAL) == 0 &&
                    length == kKeyBytes;
    sodium_memzero(bytes, sizeof bytes);
    return ok;
}

// A desktop session names its bus. Without one the library would start a
// bus of its own, whose keyring could only ask through a prompt that nobody
// sees: that is no secret store.
bool hasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus");
}

CommandAnswer getOrCreateKey(const std::string& app) {
    if (!hasSessionBus()) return CommandAnswer::failure("No secret store answered: no session bus");
    std::lock_guard guard(storeLock());
    GError* error = nullptr;
    gchar* stored =
        secret_password_lookup_sync(schema(), nullptr, &error, "app", app.c_str(), "purpose", kPurpose, nullptr);
    if (error) return storeFailure(error);
    if (stored && isKeyText(stored)) {
        CommandAnswer answer = CommandAnswer::success(std::string(stored));
        secret_password_free(stored);
        return answer;
    }
    // None yet, or not a key: what it sealed cannot be opened anyway.
    if (stored) secret_password_free(stored);

    unsigned char bytes[kKeyBytes];
    randombytes_buf(bytes, sizeof bytes);
    char text[sodium_base64_ENCODED_LEN(kKeyBytes, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_ORIGINAL);
    sodium_memzero(bytes, sizeof bytes);
    const gboolean saved =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Quorlin key vault", text, nullptr, &error,
                                   "app", app.c_str(), "purpose", kPurpose, nullptr);
    CommandAnswer answer = saved && !error ? CommandAnswer::success(std::string(text)) : storeFailure(error);
    sodium_memzero(text, sizeof text);
    return answer;
}

CommandAnswer deleteKey(const std::string& app) {
    if (!hasSessionBus()) return CommandAnswer::failure("No secret store answered: no session bus");
    std::lock_guard guard(storeLock());
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "app", app.c_str(), "purpose", kPurpose, nullptr);
    if (error) return storeFailure(error);
    return CommandAnswer::success();
}

}  // namespace

void VaultPlugin::registerCommands(CommandRouter& router) {
    // The store is reached over D-Bus and may wait on an unlock prompt: never on the window's thread.
    router.add("vault", "get_or_create_key", [app = app_](const CommandCall&, const Respond& respond) {
        std::thread([app, respond] { respond(getOrCreateKey(app)); }).detach();
    });
    router.add("vault", "delete_key", [app = app_](const CommandCall&, const Respond& respond) {
        std::thread([app, respond] { respond(deleteKey(app)); }).detach();
    });
}

}  // namespace quorlin
