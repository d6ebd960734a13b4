#include "restart.h"

#include <gtk/gtk.h>
#include <spawn.h>

#include <atomic>

extern char** environ;

namespace quorlin {
namespace {
std::atomic<bool> restart{false};
}

void requestRestart() {
    restart = true;
    g_main_context_invoke(nullptr, [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }, nullptr);
}

bool restartRequested() { return restart; }

void startAgain(const std::vector<std::string>& args) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;  // no program file, no restart
    self[length] = '\0';
    std::vector<std::string> copy{self};
    copy.insert(copy.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ);
}

}  // namespace quorlin
