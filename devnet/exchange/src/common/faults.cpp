/*
 * Holds the switches and canned REST answers that tests script. Answers wait in one first-in,
 * first-out queue per path, and each is handed out until its uses are spent.
 */
#include "common/faults.hpp"

namespace qdx {

void Faults::addRestFault(const std::string& path, int status, std::string body, int times) {
  if (times <= 0) return;
  rest_[path].push_back({status, std::move(body), times});
}

std::optional<RestFault> Faults::takeRestFault(const std::string& path) {
  auto it = rest_.find(path);
  if (it == rest_.end() || it->second.empty()) return std::nullopt;
  RestFault fault = it->second.front();
  // The copy above must come first, since pop_front destroys the entry. With times=2, the second
  // take removes it.
  if (--it->second.front().remaining <= 0) it->second.pop_front();
  // Dropping the emptied queue keeps describe() from listing the path with an empty array.
  if (it->second.empty()) rest_.erase(it);
  return fault;
}

void Faults::reset() {
  answer_pings = true;
  drop_updates = false;
  update_delay_ms = 0;
  rest_.clear();
}

Json Faults::describe() const {
  Json rest = Json::object();
  for (const auto& [path, queue] : rest_) {
    Json list = Json::array();
    for (const auto& f : queue) list.push_back(Json{{"status", f.status}, {"remaining", f.remaining}});
    rest[path] = list;
  }
  return Json{{"answer_pings", answer_pings},
              {"drop_updates", drop_updates},
              {"update_delay_ms", update_delay_ms},
              {"rest", rest}};
}

}  // namespace qdx
