/*
 * Turns text into a Url and a Url back into text. parseUrl cleans the input and then runs a state
 * machine over its bytes, gathering text in a shared buffer; a state that wants the next one to
 * see the same byte steps the pointer back first. Host text goes through parseHost, which encodes
 * names and rewrites bracketed IPv6 addresses in their shortest form. Parts are percent-encoded
 * while they are read, so href only joins them with their delimiters. A failure at any step ends
 * the parse with an empty optional.
 */
#include "urlParser.h"

#include "utf8Lossy.h"

#include <algorithm>
#include <array>
#include <cstdio>

// The states and steps follow the URL standard's basic URL parser; each byte
// at or above 0x80 is in every percent-encode set, so encoding byte by byte
// is the standard's UTF-8 percent-encoding of the code point.
namespace quorlin {
namespace {

// Lies outside the byte values 0 to 255, so the end of input cannot be mistaken for a byte. The
// letter and digit tests are false for it, but the encode sets are true, so callers must rule it
// out before percentEncode.
constexpr int kEof = -1;

bool isAlpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHex(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Needs a character that isHex accepts. Setting bit 0x20 folds 'B' to 'b', which gives 1 + 10 =
// 11.
int hexValue(int c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
char lower(int c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

// These sets build on one another: a byte added to inQuery is also encoded in paths and user info,
// and one added here is encoded everywhere.
bool inC0Control(int c) { return c < 0x20 || c > 0x7E; }
bool inFragment(int c) { return inC0Control(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`'; }
bool inQuery(int c) { return inC0Control(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>'; }
bool inPath(int c) { return inQuery(c) || c == '?' || c == '^' || c == '`' || c == '{' || c == '}'; }
bool inUserinfo(int c) {
    return inPath(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || (c >= '[' && c <= ']') || c == '|';
}

// Expects c from 0 to 255, since a sign-extended char would print more than two digits and be cut
// to fit. '%' is in none of the sets, so escapes already in the input pass through and are not
// encoded twice.
template <class InSet>
void percentEncode(std::string& out, int c, InSet inSet) {
    if (!inSet(c)) {
        out += static_cast<char>(c);
        return;
    }
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    out += escaped;
}

bool isSpecial(std::string_view scheme) {
    for (std::string_view s : {"ftp", "file", "http", "https", "ws", "wss"})
        if (scheme == s) return true;
    return false;
}

// Controls that are not listed, such as 0x01, do not fail the host; parseHost percent-encodes
// them. '%' is not listed either, so escapes in a host stay as written.
bool isForbiddenHostCodePoint(int c) {
    switch (c) {
        case 0x00:
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '#':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}
// Dots count even when percent-encoded, with either case of the hex letter, so "%2E" is dropped
// from a path just as "." is.
bool isSingleDot(std::string_view s) { return s == "." || equalsIgnoringCase(s, "%2e"); }
bool isDoubleDot(std::string_view s) {
    return s == ".." || equalsIgnoringCase(s, ".%2e") || equalsIgnoringCase(s, "%2e.") ||
           equalsIgnoringCase(s, "%2e%2e");
}

// Takes the text between the brackets. compress holds the index of the piece after "::", which
// itself counts as one piece, so it always stands for at least one zero.
std::optional<std::array<std::uint16_t, 8>> parseIpv6(std::string_view input) {
    std::array<std::uint16_t, 8> address{};
    std::size_t pieceIndex = 0, pointer = 0;
    std::optional<std::size_t> compress;
    auto at = [&](std::size_t i) -> int { return i < input.size() ? static_cast<unsigned char>(input[i]) : kEof; };
    if (at(pointer) == ':') {
        if (at(pointer + 1) != ':') return std::nullopt;
        pointer += 2;
        compress = ++pieceIndex;
    }
    while (at(pointer) != kEof) {
        // Keeps the writes below inside the array: a ninth piece fails before it is stored.
        if (pieceIndex == 8) return std::nullopt;
        if (at(pointer) == ':') {
            if (compress) return std::nullopt;
            ++pointer;
            compress = ++pieceIndex;
            continue;
        }
        unsigned value = 0, length = 0;
        while (length < 4 && isHex(at(pointer))) {
            value = value * 16 + hexValue(at(pointer));
            ++pointer, ++length;
        }
        // The digits just read turn out to start a dotted IPv4 tail, so the pointer goes back to
        // read them again as decimal. The tail fills two pieces, hence at most six may come before
        // it.
        if (at(pointer) == '.') {
            if (length == 0) return std::nullopt;
            pointer -= length;
            if (pieceIndex > 6) return std::nullopt;
            int numbersSeen = 0;
            while (at(pointer) != kEof) {
                std::optional<unsigned> piece;
                if (numbersSeen > 0) {
                    if (at(pointer) == '.' && numbersSeen < 4)
                        ++pointer;
                    else
                        return std::nullopt;
                }
                if (!isDigit(at(pointer))) return std::nullopt;
                while (isDigit(at(pointer))) {
                    const unsigned number = at(pointer) - '0';
                    // A piece that is already 0 and gets another digit has a leading zero, so "01"
                    // fails while "0" passes.
                    if (!piece)
                        piece = number;
                    else if (*piece == 0)
                        return std::nullopt;
                    else
                        piece = *piece * 10 + number;
                    if (*piece > 255) return std::nullopt;
                    ++pointer;
                }
                // Two decimal numbers share one piece, the first in the high byte: 192 and 168
                // give 192 * 256 + 168 = 0xC0A8. The index therefore moves on after the second and
                // fourth numbers only.
                address[pieceIndex] = static_cast<std::uint16_t>(address[pieceIndex] * 0x100 + *piece);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4) ++pieceIndex;
            }
            if (numbersSeen != 4) return std::nullopt;
            break;
        }
        // A single ':' must have something after it, so "1:" fails. In "1::" the second colon is
        // left for the top of the loop, which records the compression.
        if (at(pointer) == ':') {
            ++pointer;
            if (at(pointer) == kEof) return std::nullopt;
        } else if (at(pointer) != kEof) {
            return std::nullopt;
        }
        address[pieceIndex++] = static_cast<std::uint16_t>(value);
    }
    // Moves the pieces read after "::" to the end, last one first, leaving zeros in the gap. For
    // "1::2", compress is 2 and pieceIndex 3, so one swap exchanges pieces 2 and 7. Without "::"
    // all eight pieces must be present.
    if (compress) {
        std::size_t swaps = pieceIndex - *compress;
        for (pieceIndex = 7; pieceIndex != 0 && swaps > 0; --pieceIndex, --swaps)
            std::swap(address[pieceIndex], address[*compress + swaps - 1]);
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }
    return address;
}

std::string serializeIpv6(const std::array<std::uint16_t, 8>& address) {
    // The first longest run of two or more zero pieces is compressed.
    std::optional<std::size_t> compress;
    // Starting at 1 leaves a lone zero piece uncompressed, and the strict comparison below keeps
    // the earlier of two equal runs.
    std::size_t best = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t j = i;
        while (j < 8 && address[j] == 0) ++j;
        if (j - i > best) best = j - i, compress = i;
        i = j == i ? i + 1 : j;
    }
    std::string out = "[";
    bool ignoreZero = false;
    for (std::size_t i = 0; i < 8; ++i) {
        if (ignoreZero && address[i] == 0) continue;
        ignoreZero = false;
        if (compress == i) {
            // A piece before the run has already written its own ':', so one more completes the
            // "::". At index 0 nothing has been written and both are needed.
            out += i == 0 ? "::" : ":";
            ignoreZero = true;
            continue;
        }
        char piece[8];
        std::snprintf(piece, sizeof piece, "%x", address[i]);
        out += piece;
        if (i != 7) out += ':';
    }
    return out + "]";
}

// The host parser for a URL that is not special.
std::optional<std::string> parseHost(std::string_view input) {
    // A lone "[" fails the closing-bracket test, so at least two characters remain and the length
    // below cannot wrap around. Empty input skips this branch and gives an empty host, which is
    // not a failure.
    if (!input.empty() && input.front() == '[') {
        if (input.back() != ']') return std::nullopt;
        auto address = parseIpv6(input.substr(1, input.size() - 2));
        if (!address) return std::nullopt;
        return serializeIpv6(*address);
    }
    std::string host;
    for (unsigned char c : input) {
        if (isForbiddenHostCodePoint(c)) return std::nullopt;
        percentEncode(host, c, inC0Control);
    }
    return host;
}

}  // namespace

std::optional<Url> parseUrl(std::string_view raw) {
    // Leading and trailing C0 controls and spaces go, tabs and newlines inside go.
    std::string input;
    {
        // Replacing invalid UTF-8 first means the later byte-by-byte encoding writes whole
        // sequences: a stray 0xFF in a path ends up as "%EF%BF%BD". The view below points into
        // this string, so it has to stay a named local.
        const std::string text = utf8Lossy(raw);
        std::string_view v = text;
        while (!v.empty() && static_cast<unsigned char>(v.front()) <= 0x20) v.remove_prefix(1);
        while (!v.empty() && static_cast<unsigned char>(v.back()) <= 0x20) v.remove_suffix(1);
        for (char c : v)
            if (c != '\t' && c != '\n' && c != '\r') input += c;
    }
    enum class State {
        SchemeStart,
        Scheme,
        PathOrAuthority,
        Authority,
        Host,
        Port,
        PathStart,
        Path,
        OpaquePath,
        Query,
        Fragment
    };
    Url url;
    State state = State::SchemeStart;
    std::string buffer;
    // insideBrackets stops the colons of an IPv6 address from ending the host. passwordTokenSeen
    // lasts across '@' signs, so user info is split only once.
    bool atSignSeen = false, insideBrackets = false, passwordTokenSeen = false;
    // Gives bytes as 0 to 255, as percentEncode needs, and kEof for an index outside the input, so
    // looking ahead needs no bounds check.
    auto at = [&](std::ptrdiff_t i) -> int {
        return i >= 0 && i < static_cast<std::ptrdiff_t>(input.size()) ? static_cast<unsigned char>(input[i]) : kEof;
    };
    // "?" starts the query, "#" the fragment; true when `c` did.
    auto startsQueryOrFragment = [&](int c) {
        if (c == '?') {
            // Set while still empty, because the Query state writes through the optional and
            // because "x:a?" must keep its "?" in href.
            url.query.emplace();
            state = State::Query;
        } else if (c == '#') {
            url.fragment.emplace();
            state = State::Fragment;
        }
        return c == '?' || c == '#';
    };
    // The loop also makes a turn at the end of input, where states finish their buffered text. A
    // --pointer inside a state cancels this increment, so the next state reads the same byte.
    for (std::ptrdiff_t pointer = 0;; ++pointer) {
        const int c = at(pointer);
        switch (state) {
            case State::SchemeStart:
                // Without a base URL, anything but a scheme is no URL.
                if (!isAlpha(c)) return std::nullopt;
                buffer += lower(c);
                state = State::Scheme;
                break;
            case State::Scheme:
                if (isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.') {
                    buffer += lower(c);
                } else if (c == ':') {
                    url.scheme = std::move(buffer);
                    buffer.clear();
                    // Turning special schemes away here lets the later states leave out their
                    // rules: a backslash does not separate path segments, and no port is dropped
                    // as a default.
                    if (isSpecial(url.scheme)) return std::nullopt;
                    if (at(pointer + 1) == '/') {
                        state = State::PathOrAuthority;
                        ++pointer;
                    } else {
                        url.hasOpaquePath = true;
                        state = State::OpaquePath;
                    }
                } else {
                    return std::nullopt;
                }
                break;
            case State::PathOrAuthority:
                if (c == '/') {
                    state = State::Authority;
                } else {
                    state = State::Path;
                    --pointer;
                }
                break;
            case State::Authority:
                if (c == '@') {
                    // A further '@' shows that the previous one belonged to the user info, so it
                    // is put back in encoded form: "a@b@h" gives the username "a%40b".
                    if (atSignSeen) buffer.insert(0, "%40");
                    atSignSeen = true;
                    for (unsigned char b : buffer) {
                        // Only the first ':' separates name and password; later ones are encoded,
                        // so "u:p:q@" gives the password "p%3Aq".
                        if (b == ':' && !passwordTokenSeen) {
                            passwordTokenSeen = true;
                            continue;
                        }
                        percentEncode(passwordTokenSeen ? url.password : url.username, b, inUserinfo);
                    }
                    buffer.clear();
                } else if (c == kEof || c == '/' || c == '?' || c == '#') {
                    if (atSignSeen && buffer.empty()) return std::nullopt;
                    pointer -= static_cast<std::ptrdiff_t>(buffer.size()) + 1;
                    buffer.clear();
                    state = State::Host;
                } else {
                    buffer += static_cast<char>(c);
                }
                break;
            case State::Host:
                if (c == ':' && !insideBrackets) {
                    if (buffer.empty()) return std::nullopt;
                    if (!(url.host = parseHost(buffer))) return std::nullopt;
                    buffer.clear();
                    state = State::Port;
                } else if (c == kEof || c == '/' || c == '?' || c == '#') {
                    --pointer;
                    if (!(url.host = parseHost(buffer))) return std::nullopt;
                    buffer.clear();
                    state = State::PathStart;
                } else {
                    if (c == '[') insideBrackets = true;
                    if (c == ']') insideBrackets = false;
                    buffer += static_cast<char>(c);
                }
                break;
            case State::Port:
                if (isDigit(c)) {
                    buffer += static_cast<char>(c);
                } else if (c == kEof || c == '/' || c == '?' || c == '#') {
                    if (!buffer.empty()) {
                        unsigned long port = 0;
                        for (char d : buffer)
                            if ((port = port * 10 + (d - '0')) > 65535) return std::nullopt;
                        url.port = static_cast<std::uint16_t>(port);
                        buffer.clear();
                    }
                    state = State::PathStart;
                    --pointer;
                } else {
                    return std::nullopt;
                }
                break;
            case State::PathStart:
                if (!startsQueryOrFragment(c) && c != kEof) {
                    state = State::Path;
                    if (c != '/') --pointer;
                }
                break;
            case State::Path:
                if (c == kEof || c == '/' || c == '?' || c == '#') {
                    // ".." removes the segment before it, or nothing at the root. When a dot
                    // segment comes last, an empty one is added to keep the trailing slash:
                    // "/a/b/.." gives "a" and "", written as "/a/".
                    if (isDoubleDot(buffer)) {
                        if (!url.path.empty()) url.path.pop_back();
                        if (c != '/') url.path.emplace_back();
                    } else if (isSingleDot(buffer) && c != '/') {
                        url.path.emplace_back();
                    } else if (!isSingleDot(buffer)) {
                        url.path.push_back(buffer);
                    }
                    buffer.clear();
                    startsQueryOrFragment(c);
                } else {
                    percentEncode(buffer, c, inPath);
                }
                break;
            // The path stays one string here: slashes do not split it and dot segments remain, so
            // "x:a/../b" is kept as written.
            case State::OpaquePath:
                if (startsQueryOrFragment(c)) break;
                if (c == ' ') {
                    // A space that would end up last before the query or fragment is written encoded.
                    url.opaquePath += at(pointer + 1) == '?' || at(pointer + 1) == '#' ? "%20" : " ";
                } else if (c != kEof) {
                    percentEncode(url.opaquePath, c, inC0Control);
                }
                break;
            case State::Query:
                if (c == '#') {
                    url.fragment.emplace();
                    state = State::Fragment;
                } else if (c != kEof) {
                    percentEncode(*url.query, c, inQuery);
                }
                break;
            case State::Fragment:
                if (c != kEof) percentEncode(*url.fragment, c, inFragment);
                break;
        }
        // Tested after the switch, since a state that stepped back at the end of input still needs
        // another turn for its successor.
        if (pointer >= static_cast<std::ptrdiff_t>(input.size())) return url;
    }
}

std::string Url::href() const {
    std::string out = scheme;
    out += ':';
    if (host) {
        out += "//";
        if (!username.empty() || !password.empty()) {
            out += username;
            if (!password.empty()) out.append(":").append(password);
            out += "@";
        }
        out += *host;
        if (port) out.append(":").append(std::to_string(*port));
    }
    if (hasOpaquePath) {
        out += opaquePath;
    } else {
        // A path that would read as a host keeps "/." before it.
        if (!host && path.size() > 1 && path.front().empty()) out += "/.";
        // Each segment brings its own slash, so an empty path adds nothing. Without a host, the
        // segments "" and "a" become "/.//a"; a bare "//a" would be parsed again as host "a".
        for (const std::string& segment : path) out.append("/").append(segment);
    }
    if (query) out.append("?").append(*query);
    if (fragment) out.append("#").append(*fragment);
    return out;
}

}  // namespace quorlin
