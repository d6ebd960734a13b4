/*
 * Prints the message and a newline to stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "quorlin/signer/result.hpp"

namespace quorlin::crypto {

void Panic(const char* message) {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace quorlin::crypto
