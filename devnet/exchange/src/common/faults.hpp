#pragma once
// Faults that tests script through the control port.
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "common/wire.hpp"

namespace qdx {

struct RestFault {
  int status = 500;
  std::string body;
  int remaining = 1;
};

class Faults {
 public:
  bool answer_pings = true;
  bool drop_updates = false;
  int update_delay_ms = 0;

  // Queues a canned answer for `path` (without query), used `times` times.
  void addRestFault(const std::string& path, int status, std::string body, int times);
  // The canned answer for this request, if one is queued; counts it down.
  std::optional<RestFault> takeRestFault(const std::string& path);
  void reset();
  Json describe() const;

 private:
  std::map<std::string, std::deque<RestFault>> rest_;
};

}  // namespace qdx
