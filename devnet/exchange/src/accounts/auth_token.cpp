/*
 * Checks a token in steps: split at the colons, read the numbers, compare the account and the
 * times, look up the key slot, and last verify the signature over the text before the third colon.
 * `checkAuthToken` stops at the first step that fails and leaves the account at -1. `tokenKey`
 * shares only the splitting and number reading, so its answer proves nothing about who made the
 * token.
 */
#include "accounts/auth_token.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "quorlin/signer/gfp5.hpp"
#include "quorlin/signer/goldilocks.hpp"
#include "quorlin/signer/poseidon2.hpp"
#include "quorlin/signer/schnorr.hpp"

namespace qdx {
namespace crypto = quorlin::crypto;

namespace {

std::optional<int64_t> number(std::string_view s) {
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed: "12x" or an empty part gives nothing, while "-5" parses, so
  // callers check the range themselves.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::vector<uint8_t>> fromHex(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  std::vector<uint8_t> out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    auto [ptr, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, out[i], 16);
    // A pair such as "1g" stops after one digit without an error code, so the end pointer is
    // compared too.
    if (ec != std::errc() || ptr != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return out;
}

// "deadline:account:slot:signature" in its four parts.
std::optional<std::array<std::string_view, 4>> partsOf(std::string_view token) {
  std::array<std::string_view, 4> parts;
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth part runs to the end of the token, further colons included; fewer than three
    // colons give nothing.
    const size_t colon = i < 3 ? token.find(':', from) : token.size();
    if (colon == std::string_view::npos) return std::nullopt;
    parts[size_t(i)] = token.substr(from, colon - from);
    from = colon + 1;
  }
  return parts;
}

}  // namespace

std::optional<std::pair<int64_t, int>> tokenKey(std::string_view token) {
  const auto parts = partsOf(token);
  if (!parts) return std::nullopt;
  const auto index = number((*parts)[1]);
  const auto slot = number((*parts)[2]);
  if (!index || !slot || *slot < 0 || *slot > 254) return std::nullopt;
  return std::pair{*index, int(*slot)};
}

bool textSignatureValid(const PublicKey& key, std::string_view text, std::string_view signature_hex) {
  auto signature = fromHex(signature_hex);
  if (!signature || signature->size() != crypto::schnorr::kSignatureSize) return false;
  auto elements = crypto::goldilocks::ArrayFromCanonicalLittleEndianBytes(
      {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  if (!elements) return false;
  const auto hash =
      crypto::gfp5::ToLittleEndianBytes(crypto::poseidon2_goldilocks::HashToQuinticExtension(elements.value()));
  // `Validate` reports failure through a value that tests true, hence the negation.
  return !crypto::schnorr::Validate(key, hash, *signature);
}

AuthCheck checkAuthToken(std::string_view token, const Accounts& accounts, int64_t now_s, int64_t account,
                         int64_t revoked_through_s) {
  AuthCheck out;
  auto refuse = [&](int code, std::string message) {
    out.failure = AuthFailure{code, std::move(message)};
    return out;
  };
  const auto split = partsOf(token);
  if (!split) return refuse(kInvalidAuth, "invalid auth");
  const auto& parts = *split;
  auto deadline = number(parts[0]);
  auto index = number(parts[1]);
  auto slot = number(parts[2]);
  // The range is checked before the slot is narrowed to `uint8_t`; otherwise 260 would wrap to
  // slot 4.
  if (!deadline || !index || !slot || *slot < 0 || *slot > 254) return refuse(kInvalidAuth, "invalid auth");
  if (account >= 0 && *index != account) return refuse(kInvalidAuth, "invalid auth: the token is for another account");
  // The deadline minus the lifetime is when the token was made. With 3600 s, a deadline of 13600
  // means made at 10000, which a revocation through 10000 refuses and one through 9999 lets pass.
  if (*deadline <= now_s || *deadline - kTokenLifetimeS <= revoked_through_s)
    return refuse(kInvalidParam, "invalid auth: expired token");
  if (*deadline - now_s > kTokenLifetimeS + kTokenClockSkewS)
    return refuse(kInvalidParam, "invalid auth: invalid deadline");
  const Account* a = accounts.byIndex(*index);
  const ApiKeySlot* key = a ? a->key(uint8_t(*slot)) : nullptr;
  if (!key) return refuse(kInvalidAuth, "invalid auth");
  const std::string text(token.substr(0, parts[3].data() - token.data() - 1));
  if (!textSignatureValid(key->public_key, text, parts[3])) return refuse(kInvalidAuth, "invalid auth");
  out.account = *index;
  return out;
}

}  // namespace qdx
