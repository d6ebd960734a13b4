// Known answers published by the curve's designer (tests/vectors/ecgfp5-public.json,
// origin and conventions inside), read as the suite's outside reference: values the
// code did not produce itself, so a fault shared by two code paths still shows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The WebAssembly build of the tests has no <filesystem>.
#define JSON_HAS_FILESYSTEM 0
#define JSON_HAS_EXPERIMENTAL_FILESYSTEM 0
#include <nlohmann/json.hpp>

#include "ecgfp5_public_json.hpp"
#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/scalar.hpp"

namespace quorlin::test {

inline const nlohmann::json& PublishedCurveVectors() {
  static const nlohmann::json vectors = nlohmann::json::parse(kEcgfp5PublicJson);
  return vectors;
}

// Five limbs, lowest degree first.
inline crypto::gfp5::Element ElementOf(const nlohmann::json& limbs) {
  crypto::gfp5::Element x;
  for (int i = 0; i < 5; ++i) x.limbs[i] = limbs.at(i).get<std::uint64_t>();
  return x;
}

inline std::vector<std::uint8_t> BytesOf(const nlohmann::json& bytes) { return bytes.get<std::vector<std::uint8_t>>(); }

// A decimal text as five little-endian 64-bit limbs (the value must fit in 320 bits).
inline crypto::ecgfp5::Scalar LimbsOfDecimal(std::string_view decimal) {
  crypto::ecgfp5::Scalar s;
  for (char c : decimal) {
    unsigned __int128 carry = static_cast<unsigned>(c - '0');
    for (auto& limb : s.limbs) {
      const unsigned __int128 t = static_cast<unsigned __int128>(limb) * 10 + carry;
      limb = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }
  return s;
}

}  // namespace quorlin::test
