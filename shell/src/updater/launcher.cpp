#include "launcher.h"

#include <spawn.h>

#include <vector>

extern char** environ;

namespace quorlin::updater {

void launchInstaller(const std::string& launcher, const InstallerCommand& command) {
    if (launcher.empty()) return;
    std::vector<std::string> args{launcher, command.program};
    args.insert(args.end(), command.args.begin(), command.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawnp(&pid, launcher.c_str(), nullptr, nullptr, argv.data(), environ);
}

}  // namespace quorlin::updater
