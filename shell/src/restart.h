#pragma once
#include <string>
#include <vector>

namespace quorlin {

// The restart command marks the application and ends the event loop;
// start-up then starts the program again with the same arguments.
void requestRestart();
bool restartRequested();
// Starts /proc/self/exe with `args` (the program name excluded), not waited for.
void startAgain(const std::vector<std::string>& args);

}  // namespace quorlin
