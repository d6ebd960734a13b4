#pragma once
#include "fileTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

struct ServedFile {
    std::string bytes;
    std::string content_type;
};

// Maps a request-target to a file of the table: the path itself, then with
// ".html", then with "/index.html", then "index.html", so every front-end
// route loads the single page. Nothing when even the page is missing, and
// nothing for a REST path (see is_rest_path) that names no file.
std::optional<ServedFile> resolve_file(const EmbeddedFileTable& table, std::string_view target);

// A path under an "api" segment is a REST call that reached this server
// instead of the exchange (a front end built without its origin): it must
// fail as a call, not succeed with the page, which no JSON reader takes.
bool is_rest_path(std::string_view target);

}  // namespace quorlin
