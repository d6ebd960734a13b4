#pragma once

namespace quorlin {

// The host's start-up: plugins, setup hook, application context on its
// own thread, then the application and its event loop on this thread.
// Returns the process's exit code when the event loop ends.
int run(int argc, char** argv);

}  // namespace quorlin
