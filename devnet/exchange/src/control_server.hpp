#pragma once
// The control port: tests script faults and the market clock through it.
#include "faults.hpp"
#include "http_session.hpp"
#include "stream_feeds.hpp"
#include "stream_hub.hpp"

namespace qdx {

class ControlRouter {
 public:
  ControlRouter(Faults& faults, StreamHub& hub, StreamFeeds& feeds) : faults_(faults), hub_(hub), feeds_(feeds) {}
  HttpResponse respond(const HttpRequest& request);

 private:
  Json state() const;
  Faults& faults_;
  StreamHub& hub_;
  StreamFeeds& feeds_;
};

}  // namespace qdx
