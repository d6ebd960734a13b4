/*
 * Orders two parsed versions by trying major, minor, patch, pre-release and build in turn and
 * returning at the first difference. The pre-release and build texts are split at dots and
 * compared pair by pair, digit-only identifiers by value and others by their bytes; if the shared
 * ones tie, the longer list is higher. No state is kept, and each comparison yields -1, 0 or 1.
 */
#include "versionOrder.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace quorlin::updater {
namespace {

// The views point into the caller's string, which must outlive them. Empty text gives no
// identifiers, while "1..2" gives "1", "" and "2".
std::vector<std::string_view> identifiers(std::string_view text) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    while (true) {
        const auto dot = text.find('.');
        out.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return out;
        text.remove_prefix(dot + 1);
    }
}

bool numeric(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int sign(auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Digit strings of any length, by value.
int compareDigits(std::string_view a, std::string_view b) {
    // Without leading zeros the longer string is the larger number, so no integer type can
    // overflow: "010" against "9" becomes two digits against one. All zeros strip to nothing, so
    // "0" equals "000".
    const auto strip = [](std::string_view s) {
        const auto first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : s.substr(first);
    };
    const std::string_view x = strip(a), y = strip(b);
    if (x.size() != y.size()) return sign(x.size(), y.size());
    return sign(x.compare(y), 0);
}

int comparePreRelease(std::string_view a, std::string_view b) {
    // A release orders above its pre-releases.
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? 1 : -1);
    const auto x = identifiers(a), y = identifiers(b);
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        const bool nx = numeric(x[i]), ny = numeric(y[i]);
        int c = 0;
        if (nx && ny)
            c = compareDigits(x[i], y[i]);
        else if (nx != ny)
            c = nx ? -1 : 1;
        else
            c = sign(x[i].compare(y[i]), 0);
        if (c) return c;
    }
    return sign(x.size(), y.size());
}

// Needs no special case for empty text: it has no identifiers, so the count puts it below any
// other.
int compareBuild(std::string_view a, std::string_view b) {
    const auto x = identifiers(a), y = identifiers(b);
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        const bool nx = numeric(x[i]), ny = numeric(y[i]);
        int c = 0;
        if (nx && ny) {
            c = compareDigits(x[i], y[i]);
            if (!c) c = sign(x[i].size(), y[i].size());  // more leading zeros orders above
        } else if (nx != ny) {
            c = nx ? -1 : 1;
        } else {
            c = sign(x[i].compare(y[i]), 0);
        }
        if (c) return c;
    }
    return sign(x.size(), y.size());
}

}  // namespace

int compareVersions(const config::SemanticVersion& a, const config::SemanticVersion& b) {
    if (int c = sign(a.major, b.major)) return c;
    if (int c = sign(a.minor, b.minor)) return c;
    if (int c = sign(a.patch, b.patch)) return c;
    if (int c = comparePreRelease(a.preRelease, b.preRelease)) return c;
    return compareBuild(a.build, b.build);
}

}  // namespace quorlin::updater
