#pragma once

namespace quorlin {

// The host's start-up: the application context on its own thread, the
// loopback server, then the window host module (the plugins, the application
// and its event loop on this thread). Returns the process's exit code when
// the event loop ends.
int run(int argc, char** argv);

}  // namespace quorlin
