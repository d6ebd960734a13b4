// After a remembered session in the host, nothing in its web profile opens
// the sealed API-key seed: every 32-byte window of every file there is tried
// as the AES-256-GCM key of the sealed record. Runs in a private D-Bus
// session with its own keyring (withKeyring.sh); one case takes the secret
// store away.
#include "hostProcess.h"
#include "x11Window.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <openssl/evp.h>
#include <sodium.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {
using namespace std::chrono_literals;
using nlohmann::json;
using quorlin::test::HostProcess;
using quorlin::test::X11Session;
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr const char* kIdentifier = "com.zkquorlin.desktop";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Bytes fromBase64(const std::string& text) {
    Bytes out(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    out.resize(length);
    return out;
}

// A temporary folder with the fixture page's report server.
class Reports {
public:
    Reports() {
        server_ = popen(("python3 " QUORLIN_REPORT_SERVER " " + dir).c_str(), "w");
        for (int i = 0; i < 200 && port.empty(); ++i) {
            port = readFile(dir + "/report-port");
            if (port.empty()) std::this_thread::sleep_for(50ms);
        }
    }
    ~Reports() {
        if (server_) pclose(server_);
    }
    std::optional<json> wait(const std::string& kind, std::chrono::seconds limit = 60s) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            std::istringstream lines(readFile(dir + "/reports.jsonl"));
            for (std::string line; std::getline(lines, line);) {
                const json report = json::parse(line, nullptr, false);
                if (report.is_object() && report.value("kind", "") == kind) return report["data"];
            }
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

private:
    quorlin::test::TempDir folder_{"quorlin-vault"};

public:
    const std::string dir = folder_.path();
    std::string port;

private:
    FILE* server_ = nullptr;
};

// One run of the test host on `profile`'s folders: the page writes or reads
// the remembered key, then the window is closed as a user would. Local
// storage is per origin, so runs that share a profile share the port.
json runPage(X11Session& x, const Reports& reports, const std::string& profile, std::uint16_t port,
             const std::string& phase, std::map<std::string, std::optional<std::string>> env = {}) {
    env["QUORLIN_PORT"] = std::to_string(port);
    env["XDG_DATA_HOME"] = profile + "/data";
    env["XDG_CACHE_HOME"] = profile + "/cache";
    env["QUORLIN_START_PATH"] = "/index.html?report=" + reports.port + "&phase=" + phase + "&run=" + profile;
    HostProcess host({QUORLIN_VAULT_HOST}, env);
    const std::string kind = phase == "read" ? "read" : "written";
    // Each run has its own profile folder, so its report is the one with that folder.
    std::optional<json> answer;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        std::istringstream lines(readFile(reports.dir + "/reports.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const json report = json::parse(line, nullptr, false);
            if (report.is_object() && report.value("kind", "") == kind && report["data"].value("run", "") == profile)
                answer = report["data"];
        }
        if (!answer) std::this_thread::sleep_for(100ms);
    }
    if (!answer)
        ADD_FAILURE() << "no " << kind << " report; " << reports.wait("failed", 1s).value_or(json()).dump() << "\n"
                      << host.stderrText();
    if (const auto window = x.waitForWindowOf(host.pid(), 30s)) x.close(*window);
    EXPECT_EQ(host.waitExit(30s), 0) << host.stderrText();
    return answer.value_or(json::object());
}

struct Sealed {
    Bytes iv, ct, tag;
};

Sealed sealedRecord(const json& record) {
    Sealed s;
    s.iv = fromBase64(record.at("iv").get<std::string>());
    s.ct = fromBase64(record.at("ct").get<std::string>());
    if (s.ct.size() >= 16) {
        s.tag.assign(s.ct.end() - 16, s.ct.end());
        s.ct.resize(s.ct.size() - 16);
    }
    return s;
}

// Tries 32-byte keys on one sealed record.
class Opener {
public:
    explicit Opener(const Sealed& sealed)
        : sealed_(sealed), ctx_(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free), out_(sealed.ct.size() + 16) {
        EVP_DecryptInit_ex(ctx_.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
        EVP_CIPHER_CTX_ctrl(ctx_.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(sealed.iv.size()), nullptr);
    }
    bool opens(const unsigned char* key) {
        int length = 0;
        if (EVP_DecryptInit_ex(ctx_.get(), nullptr, nullptr, key, sealed_.iv.data()) != 1) return false;
        if (EVP_DecryptUpdate(ctx_.get(), out_.data(), &length, sealed_.ct.data(),
                              static_cast<int>(sealed_.ct.size())) != 1)
            return false;
        EVP_CIPHER_CTX_ctrl(ctx_.get(), EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char*>(sealed_.tag.data()));
        return EVP_DecryptFinal_ex(ctx_.get(), out_.data() + length, &length) == 1;
    }

private:
    const Sealed& sealed_;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx_;
    Bytes out_;
};

std::vector<fs::path> filesUnder(const std::vector<fs::path>& roots) {
    std::vector<fs::path> files;
    for (const fs::path& root : roots) {
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

// Every 32-byte window of every file that opens the record.
std::vector<std::string> keysThatOpen(const std::vector<fs::path>& roots, const Sealed& sealed) {
    Opener opener(sealed);
    std::vector<std::string> found;
    for (const fs::path& file : filesUnder(roots)) {
        const std::string bytes = readFile(file);
        for (std::size_t at = 0; at + 32 <= bytes.size(); ++at)
            if (opener.opens(reinterpret_cast<const unsigned char*>(bytes.data() + at)))
                found.push_back(file.string() + "@" + std::to_string(at));
    }
    return found;
}

// Files that hold `text` as bytes or as UTF-16 (the engine's local storage).
std::vector<std::string> filesHolding(const std::vector<fs::path>& roots, const std::string& text) {
    std::string wide;
    for (char c : text) wide += std::string{c, '\0'};
    std::vector<std::string> found;
    for (const fs::path& file : filesUnder(roots)) {
        const std::string bytes = readFile(file);
        if (bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos) found.push_back(file);
    }
    return found;
}

// The vault key as the secret store holds it, looked up independently of the host.
Bytes keyringKey() {
    SecretSchema schema{};
    schema.name = "com.zkquorlin.desktop.VaultKey";
    schema.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema.attributes[1] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    GError* error = nullptr;
    gchar* text = secret_password_lookup_sync(&schema, nullptr, &error, "app", kIdentifier, "purpose",
                                              "signature-vault", nullptr);
    if (error) {
        ADD_FAILURE() << "secret store: " << error->message;
        g_error_free(error);
    }
    Bytes key = text ? fromBase64(text) : Bytes{};
    if (text) secret_password_free(text);
    return key;
}

std::vector<fs::path> profileOf(const std::string& profile) {
    return {profile + "/data/" + kIdentifier, profile + "/cache/" + kIdentifier};
}

TEST(VaultWindow, ARememberedSeedDoesNotOpenWithAnythingInTheProfile) {
    X11Session x;
    ASSERT_TRUE(x.open());
    Reports reports;
    ASSERT_FALSE(reports.port.empty()) << "report server did not start";
    const std::string profile = reports.dir + "/host";
    const std::uint16_t port = quorlin::test::freePort();

    const json written = runPage(x, reports, profile, port, "write");
    ASSERT_EQ(written.value("mode", ""), "host") << written.dump();
    const json record = json::parse(written.value("record", "null"));
    ASSERT_TRUE(record.is_object()) << written.dump();
    EXPECT_EQ(record["v"], 2);
    const Sealed sealed = sealedRecord(record);

    // The secret store's key opens it, so the record is real and the check below could succeed.
    const Bytes key = keyringKey();
    ASSERT_EQ(key.size(), 32u);
    EXPECT_TRUE(Opener(sealed).opens(key.data()));

    ASSERT_FALSE(filesUnder(profileOf(profile)).empty());
    EXPECT_EQ(keysThatOpen(profileOf(profile), sealed), std::vector<std::string>{});
    EXPECT_EQ(filesHolding(profileOf(profile), written["key"]["seed"]), std::vector<std::string>{});

    // The same scan finds a key where one lies.
    const fs::path planted = reports.dir + "/planted";
    fs::create_directories(planted);
    std::ofstream(planted / "blob", std::ios::binary)
        << std::string(77, 'x') << std::string(key.begin(), key.end()) << std::string(5, 'y');
    EXPECT_EQ(keysThatOpen({planted}, sealed), std::vector<std::string>{(planted / "blob").string() + "@77"});

    // The next start reads the remembered key back through the secret store.
    const json read = runPage(x, reports, profile, port, "read");
    EXPECT_EQ(read.value("mode", ""), "host");
    EXPECT_EQ(read["stored"], (json{{"found", true}, {"value", {{"7", written["key"]}}}}));
}

TEST(VaultWindow, ASeedSealedInTheProfileByAnEarlierBuildMovesUnderTheSecretStore) {
    X11Session x;
    ASSERT_TRUE(x.open());
    Reports reports;
    ASSERT_FALSE(reports.port.empty()) << "report server did not start";
    const std::string profile = reports.dir + "/host";
    const std::uint16_t port = quorlin::test::freePort();

    const json written = runPage(x, reports, profile, port, "legacy");
    ASSERT_EQ(written.value("mode", ""), "browser") << written.dump();
    const Sealed legacy = sealedRecord(json::parse(written.value("record", "null")));
    ASSERT_FALSE(keysThatOpen(profileOf(profile), legacy).empty()) << "the earlier form keeps its key in the profile";

    const json read = runPage(x, reports, profile, port, "read");
    EXPECT_EQ(read.value("mode", ""), "host");
    EXPECT_EQ(read["stored"], (json{{"found", true}, {"value", {{"7", written["key"]}}}}));
    // Neither the old record nor the new one opens with anything left in the profile.
    const json record = json::parse(read.value("record", "null"));
    ASSERT_TRUE(record.is_object()) << read.dump();
    EXPECT_EQ(record["v"], 2);
    EXPECT_EQ(keysThatOpen(profileOf(profile), legacy), std::vector<std::string>{});
    EXPECT_EQ(keysThatOpen(profileOf(profile), sealedRecord(record)), std::vector<std::string>{});
    const json again = runPage(x, reports, profile, port, "read");
    EXPECT_EQ(again["stored"], read["stored"]);
}

TEST(VaultWindow, WithoutASecretStoreTheRememberedSeedStaysInMemory) {
    X11Session x;
    ASSERT_TRUE(x.open());
    Reports reports;
    ASSERT_FALSE(reports.port.empty()) << "report server did not start";
    using Env = std::map<std::string, std::optional<std::string>>;
    const std::pair<const char*, Env> cases[] = {
        {"bus-down", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + reports.dir + "/no-bus"}}},
        // No session at all: nothing may start a bus whose keyring would wait on an unseen prompt.
        {"no-session",
         {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}, {"NO_AT_BRIDGE", "1"}}},
    };
    for (const auto& [name, noStore] : cases) {
        SCOPED_TRACE(name);
        const std::string profile = reports.dir + "/" + name;
        const std::uint16_t port = quorlin::test::freePort();
        const json written = runPage(x, reports, profile, port, "write", noStore);
        ASSERT_EQ(written.value("mode", ""), "memory") << written.dump();
        EXPECT_TRUE(written["record"].is_null());
        EXPECT_EQ(filesHolding(profileOf(profile), written["key"]["seed"]), std::vector<std::string>{});

        const json read = runPage(x, reports, profile, port, "read", noStore);
        EXPECT_EQ(read["stored"], (json{{"found", false}}));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
