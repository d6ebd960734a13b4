/*
 * Picks the content type of a file from its bytes and its path. choose_content_type tries the
 * signature tests in a fixed order, then the extension table, then a fixed default. The tests
 * check lengths before they compare, so empty or short input matches nothing instead of being read
 * past its end.
 */
#include "contentType.h"

#include <array>
#include <optional>
#include <utility>

namespace quorlin {
namespace {

using namespace std::string_view_literals;

bool startsWithAt(std::string_view bytes, std::size_t at, std::string_view pattern) {
    // The size test also keeps substr from throwing when at lies past the end.
    return bytes.size() >= at + pattern.size() && bytes.substr(at, pattern.size()) == pattern;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z change, by setting bit 0x20 ('A' 0x41 becomes 'a' 0x61); the locale has no
        // say.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool isSniffSpace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// EBML header: a WebM file unless its DocType element says "matroska".
bool isWebm(std::string_view bytes) {
    if (!startsWithAt(bytes, 0, "\x1A\x45\xDF\xA3"sv)) return false;
    // The element is looked for in the first 64 bytes only. If it is absent, cut off or has a
    // longer size field, the answer stays WebM.
    const std::string_view head = bytes.substr(0, 64);
    const auto docType = head.find("\x42\x82"sv);
    if (docType == std::string_view::npos || docType + 2 >= head.size()) return true;
    const auto lengthByte = static_cast<unsigned char>(head[docType + 2]);
    if ((lengthByte & 0x80) == 0) return true;
    // A set top bit marks a one-byte EBML size whose low seven bits are the value: 0x88 gives 8,
    // the length of "matroska".
    const std::size_t length = lengthByte & 0x7F;
    return head.substr(docType + 3, length) != "matroska";
}

bool isHtml(std::string_view bytes) {
    static constexpr std::array kTags = {"<!DOCTYPE HTML"sv,
                                         "<HTML"sv,
                                         "<HEAD"sv,
                                         "<SCRIPT"sv,
                                         "<IFRAME"sv,
                                         "<H1"sv,
                                         "<DIV"sv,
                                         "<FONT"sv,
                                         "<TABLE"sv,
                                         "<A"sv,
                                         "<STYLE"sv,
                                         "<TITLE"sv,
                                         "<B"sv,
                                         "<BODY"sv,
                                         "<BR"sv,
                                         "<P"sv,
                                         "<!--"sv};
    std::size_t at = 0;
    while (at < bytes.size() && isSniffSpace(bytes[at])) ++at;
    for (std::string_view tag : kTags) {
        if (bytes.size() <= at + tag.size()) continue;
        if (!equalsNoCase(bytes.substr(at, tag.size()), tag)) continue;
        // The byte after the tag decides, so "<a href" counts while "<abbr>" does not match "<A".
        // A tag at the very end of the input was skipped above for want of that byte.
        const char next = bytes[at + tag.size()];
        if (next == '>' || next == ' ') return true;
    }
    return false;
}

bool isXml(std::string_view bytes) {
    std::size_t at = 0;
    // White space and marks may come in any order and number; each pass skips one of them until
    // none is left.
    for (;;) {
        if (at < bytes.size() && isSniffSpace(bytes[at]))
            ++at;
        else if (startsWithAt(bytes, at, "\xEF\xBB\xBF"sv))
            at += 3;
        else if (startsWithAt(bytes, at, "\xFE\xFF"sv) || startsWithAt(bytes, at, "\xFF\xFE"sv))
            at += 2;
        else
            break;
    }
    return bytes.size() >= at + 5 && equalsNoCase(bytes.substr(at, 5), "<?xml");
}

std::optional<std::string_view> bySignature(std::string_view b) {
    // The sv suffix keeps the zero bytes: as a plain C string this pattern would end at its first
    // byte, be empty and match every input.
    if (startsWithAt(b, 0, "\x00\x61\x73\x6D\x01\x00\x00\x00"sv)) return "application/wasm";
    if (startsWithAt(b, 0, "\x89\x50\x4E\x47"sv)) return "image/png";
    if (startsWithAt(b, 4, "ftyp") && startsWithAt(b, 8, "isom")) return "video/mp4";
    if (isWebm(b)) return "video/webm";
    if (startsWithAt(b, 0, "ID3") || startsWithAt(b, 0, "\xFF\xFB"sv)) return "audio/mpeg";
    if (startsWithAt(b, 0, "wOF2\x00\x01\x00\x00"sv)) return "application/font-woff";
    if (startsWithAt(b, 0, "\x1F\x8B\x08"sv)) return "application/gzip";
    if (isHtml(b)) return "text/html";
    if (isXml(b)) return "text/xml";
    return std::nullopt;
}

std::optional<std::string_view> byExtension(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTable = {{
        {"bin", "application/octet-stream"},
        {"css", "text/css"},
        {"less", "text/css"},
        {"sass", "text/css"},
        {"styl", "text/css"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"ico", "image/vnd.microsoft.icon"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"json", "application/json"},
        {"jsonld", "application/ld+json"},
        {"mp4", "video/mp4"},
        {"rtf", "application/rtf"},
        {"svg", "image/svg+xml"},
        {"txt", "text/plain"},
    }};
    const auto dot = path.rfind('.');
    // Without a dot the whole path is taken as the extension, so a path of just "json" gets
    // application/json; "app.min.js" uses "js".
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    for (const auto& [ext, type] : kTable)
        if (ext == extension) return type;
    return std::nullopt;
}

}  // namespace

std::string choose_content_type(std::string_view bytes, std::string_view path) {
    // An SVG file may open with "<?xml", which isXml would turn into text/xml, so the signature
    // tests are passed over for it.
    if (!path.ends_with(".svg"))
        if (auto type = bySignature(bytes)) return std::string(*type);
    if (auto type = byExtension(path)) return std::string(*type);
    return "text/html";
}

}  // namespace quorlin
