/*
 * Turns an updater's JSON response into a ReleaseManifest and fills in the endpoint text such a
 * response is fetched from. readManifest checks version, notes, date and download entry in that
 * order and returns the first broken rule as text. The platform is picked while reading, but a
 * manifest that lists no matching platform still reads successfully; choosePlatform turns that gap
 * into an error afterwards.
 */
#include "manifest.h"

#include <array>
#include <cctype>

namespace quorlin::updater {
namespace {

// A range past the end answers false, so a true result also proves that `s` holds at least `at +
// n` characters.
bool digitsAt(std::string_view s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Checks neither bounds nor digits, so digitsAt must have accepted the same range first. Callers
// read four digits at most, which keeps the int from overflowing.
int number(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// A returned text is an error. An absent or null key counts as success and leaves `out` empty, so
// callers that require the field must test `out` themselves.
std::optional<std::string> stringField(const nlohmann::json& json, const char* key, std::optional<std::string>& out) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) return std::string("invalid type for `") + key + "`: expected a string";
    out = it->get<std::string>();
    return std::nullopt;
}

std::variant<PlatformEntry, std::string> platformEntry(const nlohmann::json& value) {
    if (!value.is_object()) return std::string("invalid type for a platform entry: expected an object");
    std::optional<std::string> url, signature;
    if (auto e = stringField(value, "url", url)) return *e;
    if (auto e = stringField(value, "signature", signature)) return *e;
    if (!url) return std::string("missing field `url`");
    if (!signature) return std::string("missing field `signature`");
    return PlatformEntry{*url, *signature};
}

}  // namespace

// The fixed part takes 19 characters and a zone at least one more, so the minimum length of 20
// keeps the direct indexing below in range.
std::optional<std::string> rfc3339Error(std::string_view s) {
    // YYYY-MM-DDTHH:MM:SS[.frac](Z|+HH:MM|-HH:MM)
    if (!digitsAt(s, 0, 4) || s.size() < 20 || s[4] != '-' || !digitsAt(s, 5, 2) || s[7] != '-' || !digitsAt(s, 8, 2))
        return "input is not a date-time of the form YYYY-MM-DDTHH:MM:SSZ";
    if (s[10] != 'T' && s[10] != 't' && s[10] != ' ') return "invalid date and time separator";
    if (!digitsAt(s, 11, 2) || s[13] != ':' || !digitsAt(s, 14, 2) || s[16] != ':' || !digitsAt(s, 17, 2))
        return "invalid time";
    const int year = number(s, 0, 4), month = number(s, 5, 2), day = number(s, 8, 2);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first because it indexes `days`. For 2024-02-29 the limit is 28 + 1 and
    // the date passes; for 2023-02-29 it stays 28 and fails.
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1] + (month == 2 && leap ? 1 : 0))
        return "component out of range: date";
    // A seconds value of 60 is accepted to allow for leap seconds.
    if (number(s, 11, 2) > 23 || number(s, 14, 2) > 59 || number(s, 17, 2) > 60) return "component out of range: time";
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        const std::size_t start = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == start) return "invalid fraction of a second";
    }
    // The zone must be the whole remainder, so text after a valid offset is rejected too.
    const std::string_view zone = s.substr(i);
    if (zone == "Z" || zone == "z") return std::nullopt;
    if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && digitsAt(zone, 1, 2) && zone[3] == ':' &&
        digitsAt(zone, 4, 2) && number(zone, 1, 2) <= 23 && number(zone, 4, 2) <= 59)
        return std::nullopt;
    return "invalid time zone offset";
}

std::variant<ReleaseManifest, std::string> readManifest(const nlohmann::json& json) {
    if (!json.is_object()) return std::string("invalid type: expected a release manifest object");
    ReleaseManifest manifest;
    manifest.raw = json;

    auto versionField = json.find("version");
    // `name` stands in only when `version` is absent; a null `version` is still found here and
    // fails the string test.
    if (versionField == json.end()) versionField = json.find("name");
    if (versionField == json.end()) return std::string("missing field `version`");
    if (!versionField->is_string()) return std::string("invalid type for `version`: expected a string");
    std::string_view text = versionField->get_ref<const std::string&>();
    while (text.starts_with('v')) text.remove_prefix(1);
    auto version = config::parseSemanticVersion(text);
    if (!version) return "invalid value for `version`: " + std::string(text) + " is not a semantic version";
    manifest.version = std::move(*version);
    manifest.versionText = std::string(text);

    if (auto e = stringField(json, "notes", manifest.notes)) return *e;
    std::optional<std::string> date;
    if (auto e = stringField(json, "pub_date", date)) return *e;
    if (date) {
        if (auto e = rfc3339Error(*date)) return "invalid value for `pub_date`: " + *e;
        manifest.pubDate = date;
    }

    std::optional<PlatformEntry> chosen;
    const auto platforms = json.find("platforms");
    if (platforms != json.end() && !platforms->is_null()) {
        if (!platforms->is_object()) return std::string("invalid type for `platforms`: expected an object");
        // Every entry is validated, including those for other platforms, so one malformed entry
        // rejects the manifest. This pass is also why std::get below can't meet an error text.
        for (const auto& [key, value] : platforms->items()) {
            auto entry = platformEntry(value);
            if (auto* e = std::get_if<std::string>(&entry)) return *e;
        }
        // The order of kPlatformKeys is the preference: the entry for the nsis key wins over the
        // plain one.
        for (std::string_view key : kPlatformKeys)
            if (auto it = platforms->find(key); it != platforms->end()) {
                chosen = std::get<PlatformEntry>(platformEntry(*it));
                break;
            }
    } else {
        // Without `platforms`, the top-level `url` and `signature` describe the single download,
        // and both are required.
        std::optional<std::string> url, signature;
        if (auto e = stringField(json, "url", url)) return *e;
        if (auto e = stringField(json, "signature", signature)) return *e;
        if (!url) return std::string("the `url` field was not set on the updater response");
        if (!signature) return std::string("the `signature` field was not set on the updater response");
        chosen = PlatformEntry{*url, *signature};
    }
    manifest.entry = std::move(chosen);
    return manifest;
}

std::variant<PlatformEntry, std::string> choosePlatform(const ReleaseManifest& manifest) {
    if (manifest.entry) return *manifest.entry;
    std::string names;
    // Each step opens a quote and the next one closes it, giving `"first", "second`; the return
    // line adds the last closing quote.
    for (std::string_view key : kPlatformKeys) names += (names.empty() ? "\"" : "\", \"") + std::string(key);
    return "None of the fallback platforms `[" + names + "\"]` were found in the response `platforms` object";
}

std::string expandEndpoint(std::string endpoint, std::string_view currentVersion) {
    const std::pair<std::string_view, std::string> values[] = {{"current_version", std::string(currentVersion)},
                                                               {"target", "windows"},
                                                               {"arch", "x86_64"},
                                                               {"bundle_type", "nsis"}};
    // The search resumes after the inserted value, so a replacement is not rescanned for its own
    // token and the loop ends. "/{{target}}/{{arch}}" becomes "/windows/x86_64".
    for (const auto& [name, value] : values)
        for (const std::string& token : {"{{" + std::string(name) + "}}", "%7B%7B" + std::string(name) + "%7D%7D"})
            for (auto at = endpoint.find(token); at != std::string::npos; at = endpoint.find(token, at + value.size()))
                endpoint.replace(at, token.size(), value);
    return endpoint;
}

}  // namespace quorlin::updater
