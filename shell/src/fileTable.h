#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

// Read-only view over a file table blob (see fileTableFormat.h). Lookups
// read the blob in place, so holding a table costs nothing beyond the
// program image. Safe to use from any thread.
class EmbeddedFileTable {
public:
    // An invalid or truncated blob gives a table in which every key is absent.
    explicit EmbeddedFileTable(std::string_view blob);
    EmbeddedFileTable() = default;

    // The decompressed file stored under exactly `key`, or nothing when no
    // entry has that key or its stream does not decompress.
    std::optional<std::string> lookup_file(std::string_view key) const;

    std::size_t entryCount() const { return entryCount_; }

private:
    struct Entry;
    std::optional<Entry> entryAt(std::uint32_t slot) const;

    std::string_view blob_;
    std::uint64_t hashKey_ = 0;
    std::uint32_t entryCount_ = 0;
    std::uint32_t displacementCount_ = 0;
};

}  // namespace quorlin
