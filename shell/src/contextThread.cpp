/*
 * Builds the application context on a thread whose stack size the caller chooses, and returns it
 * by move. The caller blocks in pthread_join, so runJob has sole use of the Job until then, and an
 * empty context afterwards is the sign that building failed.
 */
#include "contextThread.h"

#include "fatalReport.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <optional>

namespace quorlin {
namespace {

struct Job {
    const ContextBuilder* builder;
    EmbeddedFileTable table;
    std::optional<config::AppContext> context;
};

void* runJob(void* arg) {
    auto* job = static_cast<Job*>(arg);
    pthread_setname_np(pthread_self(), "app-context");
    // An exception may not cross the thread's edge; report it here and let
    // the joining side see the missing context.
    try {
        // The table is moved into the builder, so a job can run just once.
        job->context.emplace((*job->builder)(std::move(job->table)));
    } catch (const std::exception& e) {
        fatalReport(e.what());
    } catch (...) {
        fatalReport("unknown failure");
    }
    return nullptr;
}

}  // namespace

config::AppContext buildContextOnThread(const ContextBuilder& builder, EmbeddedFileTable table, std::size_t stackSize) {
    Job job{&builder, std::move(table), std::nullopt};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stackSize);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, runJob, &job);
    pthread_attr_destroy(&attr);
    // pthread_create returns its error code and does not set errno, so rc goes to strerror.
    if (rc != 0) fatalExit(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
    pthread_join(thread, nullptr);
    if (!job.context) {
        std::fputs("error: building the generated application context failed during creation\n", stderr);
        std::exit(kStartupFailureExitCode);
    }
    return std::move(*job.context);
}

}  // namespace quorlin
