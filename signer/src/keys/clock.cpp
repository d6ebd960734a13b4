/*
 * Reads the system's real-time clock as whole milliseconds since the Unix epoch.
 */
#include "quorlin/signer/keys/clock.hpp"

#include <time.h>

namespace quorlin::keys {

std::int64_t NowMillis() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace quorlin::keys
