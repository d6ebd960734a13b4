/*
 * Presents the bytes between two linked symbols as a file table, viewing them in place without a
 * copy.
 */
#include "embeddedTable.h"

extern "C" const char quorlin_file_table_start[];
extern "C" const char quorlin_file_table_end[];

namespace quorlin {

EmbeddedFileTable embeddedFileTable() {
    return EmbeddedFileTable(
        {quorlin_file_table_start, static_cast<std::size_t>(quorlin_file_table_end - quorlin_file_table_start)});
}

}  // namespace quorlin
