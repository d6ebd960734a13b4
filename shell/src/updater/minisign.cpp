/*
 * Verifies a block of bytes against a minisign key and signature, with libsodium doing the base64,
 * hashing and Ed25519 work. Both inputs carry two layers of base64: the outer one decodes to a
 * small text file, and lines of that file hold the binary values. verifyMinisign parses both files
 * and compares key ids before it verifies the data signature and then the global signature,
 * returning at the first failure.
 */
#include "minisign.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace quorlin::updater {
namespace {

// A decoded key or signature line is the algorithm, the key id and then the raw key or signature,
// so these sizes also serve as offsets.
constexpr std::size_t kKeyIdSize = 8;
constexpr std::size_t kAlgSize = 2;

std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text) {
    // Four characters decode to three bytes, and the extra 3 leaves room for an incomplete last
    // group: 8 characters reserve 9 bytes.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Line breaks are skipped. Because `end` is passed, sodium reports where it stopped instead of
    // failing on leftover characters, so the comparison with the end of the text is what rejects
    // them.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), "\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = text[i];
        // `extra` is the number of continuation bytes the lead byte announces: 0xC3 >> 5 is 6, so
        // one follows. The 9 marks a byte that cannot start a character, such as 0x80.
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        // Rejects a sequence cut off by the end of the text: a lone 0xC3 gives 0 + 1 >= 1. The
        // added 1 keeps plain ASCII from failing at the last position.
        if (extra == 9 || i + extra >= text.size() + (extra ? 0 : 1)) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

// The lines of a minisign file: base64 text that is UTF-8.
std::optional<std::vector<std::string>> fileLines(std::string_view base64) {
    const auto bytes = fromBase64(base64);
    if (!bytes) return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    if (!validUtf8(text)) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline adds no empty line: "a\nb\n" gives two lines.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::string> verifyMinisign(std::span<const std::uint8_t> data, std::string_view pubkeyBase64,
                                          std::string_view signatureBase64) {
    // sodium_init answers 1 when already initialised, so repeated calls pass and only a negative
    // value is a failure.
    if (sodium_init() < 0) return "the signature library could not start";

    const auto keyLines = fileLines(pubkeyBase64);
    if (!keyLines || keyLines->size() < 2 || !(*keyLines)[0].starts_with("untrusted comment:"))
        return "invalid public key: not a minisign public-key file";
    const auto key = fromBase64((*keyLines)[1]);
    // The size is tested first, which keeps this memcmp and the later offsets inside the buffer.
    if (!key || key->size() != kAlgSize + kKeyIdSize + crypto_sign_PUBLICKEYBYTES ||
        std::memcmp(key->data(), "Ed", 2) != 0)
        return "invalid public key: malformed key line";

    const auto sigLines = fileLines(signatureBase64);
    if (!sigLines || sigLines->size() < 4 || !(*sigLines)[0].starts_with("untrusted comment:") ||
        !(*sigLines)[2].starts_with("trusted comment: "))
        return "invalid signature: not a minisign signature file";
    const auto sig = fromBase64((*sigLines)[1]);
    if (!sig || sig->size() != kAlgSize + kKeyIdSize + crypto_sign_BYTES)
        return "invalid signature: malformed signature line";
    const auto global = fromBase64((*sigLines)[3]);
    if (!global || global->size() != crypto_sign_BYTES) return "invalid signature: malformed global signature";

    // "ED" signs the 64-byte BLAKE2b hash of the data, "Ed" the data itself.
    const bool hashed = std::memcmp(sig->data(), "ED", 2) == 0;
    if (!hashed && std::memcmp(sig->data(), "Ed", 2) != 0) return "invalid signature: unknown signature algorithm";
    if (std::memcmp(sig->data() + kAlgSize, key->data() + kAlgSize, kKeyIdSize) != 0)
        return "The signature was created with a different key than the one provided";

    const std::uint8_t* publicKey = key->data() + kAlgSize + kKeyIdSize;
    const std::uint8_t* signature = sig->data() + kAlgSize + kKeyIdSize;
    int verified = -1;
    if (hashed) {
        std::uint8_t digest[crypto_generichash_BYTES_MAX];
        crypto_generichash(digest, sizeof digest, data.data(), data.size(), nullptr, 0);
        verified = crypto_sign_verify_detached(signature, digest, sizeof digest, publicKey);
    } else {
        verified = crypto_sign_verify_detached(signature, data.data(), data.size(), publicKey);
    }
    if (verified != 0) return "The signature verification failed";

    // The trusted comment is bound to the signature by the global signature.
    std::vector<std::uint8_t> signedComment(signature, signature + crypto_sign_BYTES);
    // The global signature covers the raw signature bytes followed by the comment without its
    // label, so the prefix must be cut off exactly.
    const std::string comment = (*sigLines)[2].substr(std::strlen("trusted comment: "));
    signedComment.insert(signedComment.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), signedComment.data(), signedComment.size(), publicKey) != 0)
        return "The signature verification failed";
    return std::nullopt;
}

}  // namespace quorlin::updater
