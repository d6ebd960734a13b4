/*
 * Finds the embedded file that answers a request by trying a fixed order of keys, and returns the
 * first one the table holds together with its content type.
 */
#include "resolveFile.h"

#include "contentType.h"
#include "fileKey.h"
#include "requestPath.h"
#include "utf8Lossy.h"

namespace quorlin {

bool is_rest_path(std::string_view target) {
    const std::string key = make_file_key(requestFilePath(target));
    return key.find("/api/") != std::string::npos;
}

std::optional<ServedFile> resolve_file(const EmbeddedFileTable& table, std::string_view target) {
    const std::string p = requestFilePath(target);
    const bool page = !is_rest_path(target);
    for (const std::string& key : {make_file_key(p), make_file_key(p + ".html"), make_file_key(p + "/index.html"),
                                   make_file_key("index.html")}) {
        // A REST path stops before the page fallback, so a call that matches no file yields
        // nothing instead of HTML.
        if (!page && key == "/index.html") break;
        std::optional<std::string> bytes = table.lookup_file(key);
        if (!bytes) continue;
        if (key.ends_with(".html")) *bytes = utf8Lossy(std::move(*bytes));
        // The type is chosen with the requested path p, not with the key that matched.
        std::string type = choose_content_type(*bytes, p);
        return ServedFile{std::move(*bytes), std::move(type)};
    }
    return std::nullopt;
}

}  // namespace quorlin
