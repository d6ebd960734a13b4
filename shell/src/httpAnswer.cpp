/*
 * Decides how an HTTP answer is sent and writes its head. Connection and TE headers are split into
 * trimmed list items, from which keepsConnection and chooseFraming decide; headBlock then turns a
 * filled Answer into text. The functions share no state and send nothing, so the caller must send
 * the body in the framing that the head announces.
 */
#include "httpAnswer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quorlin {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, whatever the locale: setting bit 0x20 turns 'K' (0x4B) into 'k'
// (0x6B).
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x | 0x20 : x) == (y >= 'A' && y <= 'Z' ? y | 0x20 : y);
           });
}

// Treats repeated headers as one list. "a,,b" visits "a", an empty item and "b"; a trailing comma
// adds no item.
template <typename Visit>
void forEachListItem(const std::vector<std::string_view>& headers, Visit visit) {
    for (std::string_view header : headers) {
        while (!header.empty()) {
            const auto comma = header.find(',');
            visit(trim(header.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            header.remove_prefix(comma + 1);
        }
    }
}

const char* reasonPhrase(unsigned status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 417:
            return "Expectation Failed";
        case 500:
            return "Internal Server Error";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Unknown";
    }
}

}  // namespace

bool isKnownVersion(unsigned version) {
    return version == kHttp09 || version == kHttp10 || version == kHttp11 || version == kHttp20 || version == kHttp30;
}

bool keepsConnection(unsigned version, const std::vector<std::string_view>& connectionHeaders) {
    bool close = false, keepAlive = false;
    forEachListItem(connectionHeaders, [&](std::string_view token) {
        if (equalsNoCase(token, "close") || equalsNoCase(token, "upgrade")) close = true;
        if (equalsNoCase(token, "keep-alive")) keepAlive = true;
    });
    // "close" wins when the client also sends "keep-alive".
    if (close) return false;
    return version == kHttp10 ? keepAlive : true;
}

BodyFraming chooseFraming(unsigned version, const std::vector<std::string_view>& teHeaders, std::size_t bodySize) {
    if (version != kHttp11) return BodyFraming::ContentLength;
    struct Coding {
        std::string_view name;
        double q;
    };
    std::vector<Coding> codings;
    // "gzip, chunked;q=0.5, identity;q=0.8" gives weights 1.0, 0.5 and 0.8. After sorting, gzip
    // comes first but is neither known name, so identity decides and the answer carries
    // Content-Length.
    forEachListItem(teHeaders, [&](std::string_view item) {
        const auto semi = item.find(';');
        Coding coding{trim(item.substr(0, semi)), 1.0};
        for (std::string_view params = semi == std::string_view::npos ? "" : item.substr(semi + 1); !params.empty();) {
            const auto next = params.find(';');
            const std::string_view param = trim(params.substr(0, next));
            // The value is copied into a string because strtod needs a terminating null, which a
            // view lacks. Text that is no number reads as 0, so that coding is passed over.
            if (param.size() >= 2 && (param[0] == 'q' || param[0] == 'Q') && param[1] == '=')
                coding.q = std::strtod(std::string(param.substr(2)).c_str(), nullptr);
            if (next == std::string_view::npos) break;
            params.remove_prefix(next + 1);
        }
        codings.push_back(coding);
    });
    // The stable sort keeps the header's order among equal weights, so the coding named first
    // wins.
    std::stable_sort(codings.begin(), codings.end(), [](const Coding& a, const Coding& b) { return a.q > b.q; });
    for (const Coding& c : codings) {
        if (c.q <= 0) continue;
        if (equalsNoCase(c.name, "chunked")) return BodyFraming::Chunked;
        if (equalsNoCase(c.name, "identity")) return BodyFraming::ContentLength;
    }
    return bodySize >= kChunkThreshold ? BodyFraming::Chunked : BodyFraming::ContentLength;
}

std::string headBlock(const Answer& answer, std::string_view date) {
    // Version 11 splits into 11 / 10 = 1 and 11 % 10 = 1, written as "HTTP/1.1".
    std::string head = "HTTP/" + std::to_string(answer.version / 10) + "." + std::to_string(answer.version % 10) + " " +
                       std::to_string(answer.status) + " " + reasonPhrase(answer.status) + "\r\n";
    head += "Server: quorlin\r\nDate: ";
    head += date;
    head += "\r\n";
    for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
    // Exactly one length header is written, as HTTP does not allow both together. The body must be
    // complete by now, since its size is taken here.
    if (answer.framing == BodyFraming::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    head += "\r\n";
    return head;
}

}  // namespace quorlin
