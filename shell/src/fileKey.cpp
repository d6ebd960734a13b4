/*
 * Turns a path into a table key by copying its kept segments in one pass.
 */
#include "fileKey.h"

namespace quorlin {

std::string make_file_key(std::string_view text) {
    std::string key;
    key.reserve(text.size() + 1);
    std::size_t start = 0;
    // The last segment sets `start` to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view segment = text.substr(start, end - start);
        if (!segment.empty() && segment != ".") {
            key.push_back('/');
            key.append(segment);
        }
        start = end + 1;
    }
    // "", "/" and "./" keep no segment and give "/".
    return key.empty() ? std::string("/") : key;
}

}  // namespace quorlin
