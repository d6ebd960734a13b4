#pragma once
#include <source_location>
#include <string_view>

namespace quorlin {

// The host's report of an unrecoverable error on standard error: the
// thread and place of the failure, then the message.
void fatalReport(std::string_view message, std::source_location where = std::source_location::current());

// Writes the report and ends the process with the start-up failure code.
[[noreturn]] void fatalExit(std::string_view message, std::source_location where = std::source_location::current());

inline constexpr int kStartupFailureExitCode = 101;

}  // namespace quorlin
