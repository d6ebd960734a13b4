// Stands in for the window host module: start-up stops where the window's
// libraries would load, so a test can see what already runs by then.
#include "windowHost.h"

#include <unistd.h>

extern "C" int quorlin_run_window_host(quorlin::WindowHostStart&) {
    for (;;) pause();
}
