#pragma once
#include "installer.h"

#include <optional>
#include <string>

namespace quorlin::updater {

// Starting a Windows installer is a platform action. Here the launcher
// program receives the installer (or msiexec) and its arguments, one per
// argument, and is not waited for. Answers why it could not be started.
std::optional<std::string> launchInstaller(const std::string& launcher, const InstallerCommand& command);

}  // namespace quorlin::updater
