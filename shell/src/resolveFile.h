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
// route loads the single page. Nothing when even the page is missing.
std::optional<ServedFile> resolve_file(const EmbeddedFileTable& table, std::string_view target);

}  // namespace quorlin
