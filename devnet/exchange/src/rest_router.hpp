#pragma once
// The REST operations: routes a request to its operation, checks its
// required parameters and answers with the operation's model.
#include <cstdint>
#include <functional>
#include <string>

#include "catalog.hpp"
#include "faults.hpp"
#include "form.hpp"
#include "market_data.hpp"
#include "wire.hpp"

namespace qdx {

struct RestRequest {
  std::string method;
  std::string path;  // without the query
  Params query;
  Params form;
};

struct RestAnswer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

using Clock = std::function<int64_t()>;  // milliseconds since the epoch

RestAnswer errorAnswer(int status, int code, const std::string& message);

class RestRouter {
 public:
  RestRouter(MarketData& markets, Faults& faults, Clock clock) : markets_(markets), faults_(faults), clock_(std::move(clock)) {}

  RestAnswer handle(const RestRequest& request);

 private:
  RestAnswer answerMarketData(const OperationSpec& op, const RestRequest& request);

  MarketData& markets_;
  Faults& faults_;
  Clock clock_;
};

}  // namespace qdx
