#pragma once
#include "appContext.h"

#include <functional>

namespace quorlin {

using ContextBuilder = std::function<config::AppContext(EmbeddedFileTable)>;

// Runs `builder` once on a named thread with an 8 MiB stack and waits for
// it. A thread that cannot start, or a builder that fails, ends the process
// with the start-up failure code.
inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;

config::AppContext buildContextOnThread(const ContextBuilder& builder, EmbeddedFileTable table,
                                        std::size_t stackSize = kContextThreadStack);

}  // namespace quorlin
