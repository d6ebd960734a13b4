#pragma once
// Answers of the market and reference data operations, from the markets.
#include <cstdint>
#include <string>

#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "market/market_data.hpp"
#include "rest/catalog.hpp"

namespace qdx {

// A parameter that failed its check; the router turns it into a 400 answer.
struct BadParameter {
  int code;
  std::string message;
};

class MarketAnswers {
 public:
  explicit MarketAnswers(MarketData& markets) : markets_(markets) {}
  // Throws BadParameter.
  RestAnswer answer(const OperationEntry& op, const Params& query, int64_t now);

 private:
  // One per operation or family of operations; `name` tells which member of a family.
  Json status(const std::string& name, const Params& q, int64_t now);
  Json info(const std::string& name, const Params& q, int64_t now);
  Json geoLocation(const std::string& name, const Params& q, int64_t now);
  Json books(const std::string& name, const Params& q, int64_t now);
  Json bookOrders(const std::string& name, const Params& q, int64_t now);
  Json trades(const std::string& name, const Params& q, int64_t now);
  Json candles(const std::string& name, const Params& q, int64_t now);
  Json fundings(const std::string& name, const Params& q, int64_t now);
  Json fundingRates(const std::string& name, const Params& q, int64_t now);
  Json exchangeStats(const std::string& name, const Params& q, int64_t now);
  Json assetDetails(const std::string& name, const Params& q, int64_t now);
  Json systemConfig(const std::string& name, const Params& q, int64_t now);
  Json layer1BasicInfo(const std::string& name, const Params& q, int64_t now);
  Json tokenlist(const std::string& name, const Params& q, int64_t now);
  Json announcement(const std::string& name, const Params& q, int64_t now);
  Json rollingInfo(const std::string& name, const Params& q, int64_t now);
  Json withdrawalDelay(const std::string& name, const Params& q, int64_t now);

  MarketData& markets_;
};

}  // namespace qdx
