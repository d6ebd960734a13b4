#pragma once
#include <cstdint>

// Byte layout shared by the build-time writer and the run-time reader.
// All integers little-endian; offsets count from the start of the blob.
//
//   header        magic[8] hash_key:u64 entry_count:u32 displacement_count:u32
//   displacements displacement_count x (multiplier:u32 addend:u32)
//   entries       entry_count x (key_offset:u64 stored_offset:u64
//                                stored_length:u64 size:u64 key_length:u32 pad:u32)
//   data          keys and Brotli streams
namespace quorlin::fileTableFormat {

inline constexpr char kMagic[8] = {'Q', 'F', 'T', 'A', 'B', 'L', 'E', '1'};
inline constexpr std::size_t kHeaderSize = 24;
inline constexpr std::size_t kDisplacementSize = 8;
inline constexpr std::size_t kEntrySize = 40;
// One displacement pair for every five keys.
inline constexpr std::size_t kKeysPerDisplacement = 5;

}  // namespace quorlin::fileTableFormat
