/*
 * Starts a given launcher program with posix_spawnp, which looks it up on PATH, and passes it the
 * installer's program and arguments.
 */
#include "launcher.h"

#include <spawn.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace quorlin::updater {

std::optional<std::string> launchInstaller(const std::string& launcher, const InstallerCommand& command) {
    std::vector<std::string> args{launcher, command.program};
    args.insert(args.end(), command.args.begin(), command.args.end());
    std::vector<char*> argv;
    // These pointers refer into `args`, so it must not grow after this loop.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, launcher.c_str(), nullptr, nullptr, argv.data(), environ))
        return launcher + ": " + std::strerror(error);
    return std::nullopt;
}

}  // namespace quorlin::updater
