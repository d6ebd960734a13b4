/*
 * Turns the target of an HTTP request into the path used to look up a served file. The target is
 * first cut into its URI parts and percent-decoded only afterwards, so an escaped "?" or "#"
 * cannot act as a separator while the cutting is done. A part that breaks the URI grammar makes
 * the whole target come back unchanged, and decoding then works on that text.
 */
#include "requestPath.h"

#include "utf8Lossy.h"

namespace quorlin {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character that isHex accepts. Setting bit 0x20 folds upper case to lower, so 'B' and
// 'b' both give 11.
int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

bool isUnreservedOrSubDelim(char c) {
    return isAlpha(c) || isDigit(c) || std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Every character of `part` is allowed by the grammar and each "%" starts
// a valid escape. `extra` holds the characters allowed beyond pchar's own.
bool wellFormed(std::string_view part, std::string_view extra) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '%') {
            // Both digits must lie inside the part: "%4" fails here, since i + 2 is 2 and so is
            // the size.
            if (i + 2 >= part.size()) return false;
            if (!isHex(part[i + 1]) || !isHex(part[i + 2])) return false;
            i += 2;
        } else if (!isUnreservedOrSubDelim(c) && c != ':' && c != '@' && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string targetPath(std::string_view target) {
    std::string_view rest = target;
    std::string_view fragment, query;
    // The fragment is cut first because a "?" after the "#" belongs to it: "/a#b?c" has the
    // fragment "b?c" and no query.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (auto mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    if (!wellFormed(query, "/?") || !wellFormed(fragment, "/?")) return std::string(target);

    // Origin form, the usual request-target: the path is everything up to
    // the query, so a doubled leading slash is a path, not an authority.
    if (rest.starts_with('/')) {
        if (!wellFormed(rest, "/")) return std::string(target);
        return std::string(rest);
    }

    // A scheme is letters, digits, "+", "-", "." up to the first ":", begun by a letter.
    bool absolute = false;
    if (auto colon = rest.find(':'); colon != std::string_view::npos && colon > 0 && isAlpha(rest[0])) {
        const std::string_view scheme = rest.substr(0, colon);
        absolute = scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") ==
                   std::string_view::npos;
        if (absolute) rest = rest.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        // The search starts behind the two slashes: in "//host/a" end is 6, which leaves "host" as
        // the authority and "/a" as the path.
        auto end = rest.find('/', 2);
        const std::string_view authority = rest.substr(2, end == std::string_view::npos ? end : end - 2);
        if (!wellFormed(authority, "[]")) return std::string(target);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        if (!wellFormed(rest, "/")) return std::string(target);
        if (absolute && rest.empty()) return "/";
        return std::string(rest);
    }
    if (!wellFormed(rest, "/")) return std::string(target);
    // A relative reference's first segment may not hold ":".
    if (!absolute && rest.substr(0, rest.find('/')).find(':') != std::string_view::npos) return std::string(target);
    return std::string(rest);
}

std::string percentDecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decoding is a single pass over the input, so "%2541" becomes "%41" and is not decoded
        // again.
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return utf8Lossy(bytes);
}

std::string requestFilePath(std::string_view target) {
    std::string path = targetPath(target);
    // Cut before decoding, so only a literal slash counts: "/docs/" becomes "docs", while
    // "/docs%2F" ends as "docs/". A bare "/" is empty after this and gives the page.
    if (path.ends_with('/')) path.pop_back();
    std::string p = percentDecode(path);
    if (p.empty()) return "index.html";
    if (p.starts_with('/')) p.erase(0, 1);
    return p;
}

}  // namespace quorlin
