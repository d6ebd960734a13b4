#pragma once
#include "installer.h"

#include <string>

namespace quorlin::updater {

// Starting a Windows installer is a platform action. Here the launcher
// program receives the installer (or msiexec) and its arguments, one per
// argument, and is not waited for. An empty launcher starts nothing.
void launchInstaller(const std::string& launcher, const InstallerCommand& command);

}  // namespace quorlin::updater
