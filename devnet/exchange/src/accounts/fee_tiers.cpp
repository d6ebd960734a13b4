/*
 * Looks up a tier's maker and taker rates by exact name in a fixed table. At 280 ticks a taker
 * pays 0.28 USDC on a trade worth 1000.
 */
#include "accounts/fee_tiers.hpp"

#include <array>
#include <utility>

namespace qdx {

namespace {
constexpr std::array<std::pair<const char*, FeeTicks>, 9> kTiers{{
    {"standard", {0, 0}},
    {"premium", {40, 280}},
    {"premium_1", {39, 273}},
    {"premium_2", {38, 266}},
    {"premium_3", {36, 252}},
    {"premium_4", {34, 238}},
    {"premium_5", {32, 224}},
    {"premium_6", {30, 210}},
    {"premium_7", {28, 196}},
}};
}  // namespace

std::optional<FeeTicks> feeTicksOfTier(const std::string& tier) {
  for (const auto& [name, ticks] : kTiers)
    if (tier == name) return ticks;
  return std::nullopt;
}

// Tests only the prefix, so a name missing from the table can still count as premium.
std::string feeTierKind(const std::string& tier) { return tier.rfind("premium", 0) == 0 ? "premium" : "standard"; }

}  // namespace qdx
