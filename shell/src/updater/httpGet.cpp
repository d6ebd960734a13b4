/*
 * Performs one blocking HTTP GET through libcurl and streams the body to the caller's sink. While
 * curl_easy_perform runs, it calls onHeader for header lines and onBody for body chunks, and both
 * work on the one Transfer that lives on httpGet's stack. The outcome keeps two things apart: a
 * transport error means the exchange itself failed, while an HTTP status such as 404 is an
 * ordinary result that the caller must check.
 */
#include "httpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

namespace quorlin::updater {
namespace {

// State shared by the two callbacks during one transfer. It borrows the sink and the curl handle,
// so both must outlive the curl_easy_perform call.
struct Transfer {
    const ChunkSink* sink;
    CURL* curl;
    HttpHead head;
    // Marks an end that the sink asked for, which libcurl would otherwise report like a failed
    // write.
    bool stopped = false;
};

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

// libcurl passes one complete header line per call, not zero-terminated, and takes a return value
// other than the byte count as an error. The status line comes through here too.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // Without this reset, a redirect's length would be taken for that of the final answer: a 302
    // with length 154 followed by a 200 without the header must end with no length.
    if (line.starts_with("HTTP/")) transfer->head.contentLength.reset();  // a new response (redirect or 100)
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string name(line.substr(0, colon));
        // Header names are case-insensitive. The lambda takes unsigned char because tolower is
        // undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // Kept as text and not checked to be a number; "Content-Length: 1024" gives "1024". If one
        // response repeats the header, the last value stays.
        if (name == "content-length") transfer->head.contentLength = trim(line.substr(colon + 1));
    }
    return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Read on each chunk so that the sink sees the status along with the first bytes and can
    // refuse the body of an error answer.
    curl_easy_getinfo(transfer->curl, CURLINFO_RESPONSE_CODE, &transfer->head.status);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    if (!(*transfer->sink)(transfer->head, {bytes, size * count})) {
        transfer->stopped = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return size * count;
}

}  // namespace

HttpOutcome httpGet(const HttpRequest& request, const ChunkSink& sink) {
    static std::once_flag once;
    // The global set-up must be done before any handle is made; call_once makes concurrent first
    // callers wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) return {{}, "the HTTP client could not start"};
    Transfer transfer{&sink, curl, {}};
    curl_slist* headers = curl_slist_append(nullptr, ("Accept: " + request.accept).c_str());
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // libcurl keeps only the pointer to this list, so the list is freed after the transfer, not
    // here.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.protocols.c_str());
    // Redirects have their own protocol setting; with both the same, an "https" request cannot be
    // redirected to plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.protocols.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect fails the transfer and is reported as a transport error.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which matters in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (request.caFile) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile->c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    // Read again because an answer without a body never reaches onBody. The status stays 0 if no
    // response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.head.status);
    HttpOutcome outcome{transfer.head, std::nullopt};
    // A stop by the sink is not an error. Otherwise the detailed text in the error buffer is
    // preferred, and the general text for the code serves when the buffer is empty.
    if (code != CURLE_OK && !transfer.stopped)
        outcome.transportError = "error sending request for url (" + request.url +
                                 "): " + (error[0] ? std::string(error) : std::string(curl_easy_strerror(code)));
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return outcome;
}

std::string statusText(long status) {
    static const std::map<long, std::string_view> reasons = {{200, "OK"},
                                                             {201, "Created"},
                                                             {202, "Accepted"},
                                                             {204, "No Content"},
                                                             {206, "Partial Content"},
                                                             {301, "Moved Permanently"},
                                                             {302, "Found"},
                                                             {304, "Not Modified"},
                                                             {307, "Temporary Redirect"},
                                                             {308, "Permanent Redirect"},
                                                             {400, "Bad Request"},
                                                             {401, "Unauthorized"},
                                                             {403, "Forbidden"},
                                                             {404, "Not Found"},
                                                             {405, "Method Not Allowed"},
                                                             {408, "Request Timeout"},
                                                             {409, "Conflict"},
                                                             {410, "Gone"},
                                                             {413, "Payload Too Large"},
                                                             {429, "Too Many Requests"},
                                                             {500, "Internal Server Error"},
                                                             {501, "Not Implemented"},
                                                             {502, "Bad Gateway"},
                                                             {503, "Service Unavailable"},
                                                             {504, "Gateway Timeout"}};
    // A code outside the table gives the number alone, so 418 becomes "418".
    const auto it = reasons.find(status);
    return std::to_string(status) + (it == reasons.end() ? "" : " " + std::string(it->second));
}

}  // namespace quorlin::updater
