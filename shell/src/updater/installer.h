#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorlin::updater {

enum class InstallerKind { Zip, Nsis, Msi };
enum class InstallMode { Passive, Quiet, BasicUi };

// From the first bytes; nothing for an unknown format.
std::optional<InstallerKind> installerKind(std::span<const std::uint8_t> bytes);

// One argument as the Windows command-line convention reads it back.
std::string windowsQuote(std::string_view arg);
// One argument inside the installer package's LAUNCHAPPARGS value.
std::string msiEscape(std::string_view arg);

struct InstallerCommand {
    std::string program;
    std::vector<std::string> args;  // each reaches the program as one argument
    // Joined with single spaces, each argument written for Windows.
    std::string commandLine() const;
};

InstallerCommand nsisCommand(const std::string& installer, InstallMode mode, const std::vector<std::string>& startArgs,
                             const std::vector<std::string>& installerArgs);
// `systemRoot` is the SYSTEMROOT variable, when set.
InstallerCommand msiCommand(const std::string& package, InstallMode mode, const std::vector<std::string>& startArgs,
                            const std::vector<std::string>& installerArgs, std::optional<std::string> systemRoot);

struct PlacedInstaller {
    std::filesystem::path file;
    InstallerKind kind;  // Nsis or Msi
};

// Makes <temp>/<package>-<version>-updater-XXXXXX and puts the installer in
// it: the bytes as <package>-<version>-installer.exe|.msi, or the first
// top-level .exe/.msi of a ZIP archive. The text is the failure.
std::variant<PlacedInstaller, std::string> placeInstaller(std::span<const std::uint8_t> bytes, std::string_view package,
                                                          std::string_view version, const std::filesystem::path& temp);

}  // namespace quorlin::updater
