/*
 * Builds a blob in which a key's slot can be computed instead of searched for. writeFileTable
 * tries hash keys until tryLayout gives each file its own slot, then writes header, displacement
 * pairs, entries and finally the keys with their stored bytes. The seed is fixed and ties keep
 * their order, so equal input in equal order gives equal output. A reader has to repeat the same
 * hash and slot arithmetic. Stored bytes are copied as they come, so callers compress them
 * beforehand.
 */
#include "fileTableWriter.h"

#include "fileTableFormat.h"
#include "sipHash.h"

#include <brotli/encode.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace quorlin {
namespace fmt = fileTableFormat;

std::string brotliCompress(const std::string& bytes, int quality) {
    std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
    // The bound is 0 when it cannot be represented, so a rough size is used instead.
    if (size == 0) size = bytes.size() + 1024;
    std::string out(size, '\0');
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                               reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                               reinterpret_cast<std::uint8_t*>(out.data())))
        throw std::runtime_error("brotli compression failed");
    // The encoder replaced size, the buffer's capacity, with the length it wrote.
    out.resize(size);
    return out;
}

namespace {

// g chooses the bucket; f1 and f2, with the bucket's displacement pair, choose the slot.
struct Hashes {
    std::uint32_t g, f1, f2;
};

struct Layout {
    std::uint64_t hashKey;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> displacements;  // (multiplier, addend)
    std::vector<std::size_t> slotToFile;
};

// Advances the caller's state, so each layout attempt gets a different hash key.
std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Hash and displace: buckets by g, largest first, each given the first
// (multiplier, addend) that puts all its keys on free slots.
std::optional<Layout> tryLayout(const std::vector<StoredFile>& files, std::uint64_t hashKey) {
    const std::size_t n = files.size();
    // Rounds up: at five keys per pair, 11 keys make 3 buckets.
    const std::size_t bucketCount = (n + fmt::kKeysPerDisplacement - 1) / fmt::kKeysPerDisplacement;
    std::vector<Hashes> hashes(n);
    std::vector<std::vector<std::size_t>> buckets(bucketCount);
    for (std::size_t i = 0; i < n; ++i) {
        const SipHash128 h = sipHash13(0, hashKey, files[i].key);
        hashes[i] = {static_cast<std::uint32_t>(h.w1 >> 32), static_cast<std::uint32_t>(h.w1),
                     static_cast<std::uint32_t>(h.w2)};
        buckets[hashes[i].g % bucketCount].push_back(i);
    }
    std::vector<std::size_t> order(bucketCount);
    std::iota(order.begin(), order.end(), 0);
    // Large buckets need several free slots at once, so they go while the table is still empty;
    // single keys can fill the gaps.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

    constexpr std::size_t kFree = static_cast<std::size_t>(-1);
    Layout layout{hashKey, std::vector<std::pair<std::uint32_t, std::uint32_t>>(bucketCount, {0, 0}),
                  std::vector<std::size_t>(n, kFree)};
    // Marks slots used within the current try. Each try has a new generation number, starting at
    // 1, so the marks need no clearing.
    std::vector<std::uint64_t> triedAt(n, 0);
    std::uint64_t generation = 0;
    std::vector<std::pair<std::size_t, std::size_t>> placed;

    for (std::size_t b : order) {
        if (buckets[b].empty()) continue;
        bool done = false;
        for (std::uint32_t multiplier = 0; multiplier < n && !done; ++multiplier) {
            for (std::uint32_t addend = 0; addend < n && !done; ++addend) {
                ++generation;
                placed.clear();
                bool ok = true;
                for (std::size_t file : buckets[b]) {
                    const Hashes& h = hashes[file];
                    // The sum wraps at 32 bits before the remainder is taken, and a lookup must do
                    // likewise. With n = 10, f1 = 7, f2 = 5 and the pair (1, 2), the slot is 14 %
                    // 10 = 4.
                    const std::size_t slot = static_cast<std::uint32_t>(addend + h.f1 * multiplier + h.f2) % n;
                    if (layout.slotToFile[slot] != kFree || triedAt[slot] == generation) {
                        ok = false;
                        break;
                    }
                    triedAt[slot] = generation;
                    placed.emplace_back(slot, file);
                }
                if (!ok) continue;
                // Slots are claimed once the whole bucket fits, so a failed try leaves nothing to
                // undo.
                for (auto [slot, file] : placed) layout.slotToFile[slot] = file;
                layout.displacements[b] = {multiplier, addend};
                done = true;
            }
        }
        // No pair fits this bucket, so the caller moves on to another hash key.
        if (!done) return std::nullopt;
    }
    return layout;
}

// Lowest byte first: 258 in 4 bytes is 02 01 00 00. Bits beyond the given width are dropped.
void putLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string writeFileTable(const std::vector<StoredFile>& files) {
    std::unordered_set<std::string_view> seen;
    // Equal keys hash alike under any hash key, so they could not get separate slots and the
    // search would fail without naming the cause.
    for (const auto& f : files)
        if (!seen.insert(f.key).second) throw std::runtime_error("duplicate key " + f.key);

    // An empty list keeps this layout: hash key 0, no pairs and no entries.
    Layout layout{0, {}, {}};
    std::uint64_t seed = 0x5175'6f72'6c69'6eULL;
    if (!files.empty()) {
        std::optional<Layout> found;
        for (int attempt = 0; attempt < 64 && !found; ++attempt) found = tryLayout(files, splitMix64(seed));
        if (!found) throw std::runtime_error("no hash key places every file");
        layout = std::move(*found);
    }

    const std::size_t n = files.size();
    std::string out(fmt::kMagic, 8);
    putLe(out, layout.hashKey, 8);
    putLe(out, n, 4);
    putLe(out, layout.displacements.size(), 4);
    for (auto [multiplier, addend] : layout.displacements) {
        putLe(out, multiplier, 4);
        putLe(out, addend, 4);
    }
    // Offsets count from the start of the blob. The header takes 24 bytes and each pair 8;
    // kEntrySize must equal the 40 bytes written per entry below, or the offsets miss their data.
    std::uint64_t dataAt = out.size() + n * fmt::kEntrySize;
    for (std::size_t file : layout.slotToFile) {
        const StoredFile& f = files[file];
        putLe(out, dataAt, 8);
        putLe(out, dataAt + f.key.size(), 8);
        putLe(out, f.stored.size(), 8);
        putLe(out, f.size, 8);
        putLe(out, f.key.size(), 4);
        putLe(out, 0, 4);
        dataAt += f.key.size() + f.stored.size();
    }
    // Must follow the same slot order as the entries, whose offsets were added up in it.
    for (std::size_t file : layout.slotToFile) out += files[file].key + files[file].stored;
    return out;
}

}  // namespace quorlin
