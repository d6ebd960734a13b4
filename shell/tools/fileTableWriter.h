#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quorlin {

struct StoredFile {
    std::string key;     // "/assets/a.js"
    std::string stored;  // one Brotli stream
    std::uint64_t size;  // length of the decompressed file
};

// Compresses `bytes` as one Brotli stream.
std::string brotliCompress(const std::string& bytes, int quality);

// Lays out a file table blob: picks the hash key and one displacement pair
// for every five keys so that each key reaches its own slot, and writes the
// entries in slot order. Throws on duplicate keys.
std::string writeFileTable(const std::vector<StoredFile>& files);

}  // namespace quorlin
