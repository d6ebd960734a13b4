/*
 * Writes a failure report to standard error and, in fatalExit, then ends the process.
 */
#include "fatalReport.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorlin {

void fatalReport(std::string_view message, std::source_location where) {
    char name[32] = "main";
    // The main thread keeps the program's name, which is not the thread's.
    if (gettid() != getpid()) pthread_getname_np(pthread_self(), name, sizeof name);
    std::string_view file = where.file_name();
    // Drops the leading build folders: "/build/shell/src/a.cpp" becomes "shell/src/a.cpp". A path
    // without "shell/" stays whole.
    if (const auto at = file.rfind("shell/"); at != std::string_view::npos) file.remove_prefix(at);
    std::string report = "thread '" + std::string(name) + "' failed at " + std::string(file) + ":" +
                         std::to_string(where.line()) + ":\n" + std::string(message) + "\n";
    // The report goes out in one call, so another thread's output through stderr cannot split it.
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
}

void fatalExit(std::string_view message, std::source_location where) {
    fatalReport(message, where);
    std::exit(kStartupFailureExitCode);
}

}  // namespace quorlin
