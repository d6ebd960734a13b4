/*
 * Finds embedded files through a hash index stored in the blob and decompresses them. The
 * constructor checks the header and index size once; a blob that fails leaves the counts at zero,
 * which lookup_file treats as an empty table. A lookup hashes the key, picks a displacement pair,
 * computes the single slot to look in and compares the key stored there.
 */
#include "fileTable.h"

#include "brotliStream.h"
#include "fileTableFormat.h"
#include "sipHash.h"

#include <cstring>

namespace quorlin {
namespace fmt = fileTableFormat;

namespace {

// Builds the value from its highest byte down, so the host's byte order does not matter. Nothing
// is bounds-checked; the caller must know that the bytes exist.
template <typename T>
T readLe(std::string_view blob, std::size_t offset) {
    T v = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        v = static_cast<T>((v << 8) | static_cast<unsigned char>(blob[offset + i]));
    return v;
}

// Subtracts instead of adding, because a sum could wrap: offset 16 with length 2^64 - 8 would add
// up to 8 and seem to fit.
bool fits(std::uint64_t offset, std::uint64_t length, std::size_t total) {
    return offset <= total && length <= total - offset;
}

}  // namespace

struct EmbeddedFileTable::Entry {
    std::string_view key;
    std::string_view stored;
    std::uint64_t size;
};

EmbeddedFileTable::EmbeddedFileTable(std::string_view blob) {
    if (blob.size() < fmt::kHeaderSize || std::memcmp(blob.data(), fmt::kMagic, 8) != 0) return;
    const auto hashKey = readLe<std::uint64_t>(blob, 8);
    const auto entries = readLe<std::uint32_t>(blob, 16);
    const auto displacements = readLe<std::uint32_t>(blob, 20);
    const std::uint64_t indexEnd = fmt::kHeaderSize + std::uint64_t{displacements} * fmt::kDisplacementSize +
                                   std::uint64_t{entries} * fmt::kEntrySize;
    if (indexEnd > blob.size()) return;
    // Both counts are zero or neither is, so the single zero test in lookup_file protects both
    // modulo operations.
    if ((entries == 0) != (displacements == 0)) return;
    blob_ = blob;
    hashKey_ = hashKey;
    entryCount_ = entries;
    displacementCount_ = displacements;
}

std::optional<EmbeddedFileTable::Entry> EmbeddedFileTable::entryAt(std::uint32_t slot) const {
    const std::size_t at = fmt::kHeaderSize + std::size_t{displacementCount_} * fmt::kDisplacementSize +
                           std::size_t{slot} * fmt::kEntrySize;
    const auto keyOffset = readLe<std::uint64_t>(blob_, at);
    const auto storedOffset = readLe<std::uint64_t>(blob_, at + 8);
    const auto storedLength = readLe<std::uint64_t>(blob_, at + 16);
    const auto size = readLe<std::uint64_t>(blob_, at + 24);
    const auto keyLength = readLe<std::uint32_t>(blob_, at + 32);
    if (!fits(keyOffset, keyLength, blob_.size()) || !fits(storedOffset, storedLength, blob_.size()))
        return std::nullopt;
    return Entry{blob_.substr(keyOffset, keyLength), blob_.substr(storedOffset, storedLength), size};
}

std::optional<std::string> EmbeddedFileTable::lookup_file(std::string_view key) const {
    if (displacementCount_ == 0) return std::nullopt;
    const SipHash128 h = sipHash13(0, hashKey_, key);
    const auto g = static_cast<std::uint32_t>(h.w1 >> 32);
    const auto f1 = static_cast<std::uint32_t>(h.w1);
    const auto f2 = static_cast<std::uint32_t>(h.w2);
    const std::size_t pairAt = fmt::kHeaderSize + std::size_t{g % displacementCount_} * fmt::kDisplacementSize;
    const auto multiplier = readLe<std::uint32_t>(blob_, pairAt);
    const auto addend = readLe<std::uint32_t>(blob_, pairAt + 4);
    // The sum wraps at 32 bits, and the writer must place entries by the same arithmetic. With
    // addend 1, f1 3, multiplier 2 and f2 5 it is 12, slot 2 of 10.
    const std::uint32_t slot = static_cast<std::uint32_t>(addend + f1 * multiplier + f2) % entryCount_;

    const auto entry = entryAt(slot);
    // An unknown key also hashes to some slot; this comparison is what detects it.
    if (!entry || entry->key != key) return std::nullopt;
    return brotliDecompress(entry->stored, entry->size);
}

}  // namespace quorlin
