/*
 * Ends the GTK main loop with a flag set for a restart, and launches a fresh copy of the running
 * program.
 */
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
    // Set before the quit is queued, so code that runs after the main loop ends already sees it.
    restart = true;
    // Windows close first, as when the user closes the main window.
    g_main_context_invoke(
        nullptr,
        [](gpointer) -> gboolean {
            GList* windows = gtk_window_list_toplevels();
            for (GList* w = windows; w; w = w->next) gtk_widget_destroy(GTK_WIDGET(w->data));
            g_list_free(windows);
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        },
        nullptr);
}

bool restartRequested() { return restart; }

void startAgain(const std::vector<std::string>& args) {
    char self[4096];
    // readlink adds no terminator, so one byte is held back for the zero written below.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;  // no program file, no restart
    self[length] = '\0';
    std::vector<std::string> copy{self};
    copy.insert(copy.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of copy, which must not change from here until the spawn.
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ);
}

}  // namespace quorlin
