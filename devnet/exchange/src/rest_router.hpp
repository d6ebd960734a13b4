#pragma once
// The REST operations: routes a request to its operation, applies scripted
// faults, checks required parameters and picks how the operation answers.
#include <cstdint>
#include <functional>
#include <string>

#include "faults.hpp"
#include "form.hpp"
#include "account_answers.hpp"
#include "market_answers.hpp"
#include "rest_answer.hpp"

namespace qdx {

struct RestRequest {
  std::string method;
  std::string path;  // without the query
  Params query;
  Params form;
  std::string authorization;  // the header; never logged
};

using Clock = std::function<int64_t()>;  // milliseconds since the epoch

class RestRouter {
 public:
  RestRouter(MarketData& markets, Faults& faults, Clock clock, AccountAnswers* accounts = nullptr)
      : answers_(markets), faults_(faults), clock_(std::move(clock)), accounts_(accounts) {}

  RestAnswer handle(const RestRequest& request);

 private:
  MarketAnswers answers_;
  Faults& faults_;
  Clock clock_;
  AccountAnswers* accounts_;
};

}  // namespace qdx
