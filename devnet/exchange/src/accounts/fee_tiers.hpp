#pragma once
// Fee tiers: the rates an account pays, in fee ticks (10^-6 of the traded value).
// "standard" trades free; the premium ladder falls as the account stakes more.
#include <optional>
#include <string>

namespace qdx {

struct FeeTicks {
  int maker = 0;
  int taker = 0;
};

// The ticks of a tier name ("standard", "premium", "premium_1" .. "premium_7"); none for other names.
std::optional<FeeTicks> feeTicksOfTier(const std::string& tier);
// "premium" for every premium rung, else "standard".
std::string feeTierKind(const std::string& tier);

}  // namespace qdx
