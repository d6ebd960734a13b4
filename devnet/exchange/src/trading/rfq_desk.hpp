#pragma once
// Requests for quote: an account asks the market makers for a price on a size;
// they answer (scripted on the control port here) and the account then places its
// order or closes the request.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "common/wire.hpp"
#include "market/market_data.hpp"

namespace qdx {

struct RfqResponse {
  int64_t account = 0;
  std::string status;  // "acknowledged", "liquidity_provided", "not_interested"
  int64_t at_ms = 0;
};

struct Rfq {
  int64_t id = 0;
  int64_t account = 0;
  int market = 0;
  int direction = 0;
  std::string base_amount, quote_amount;  // decimal texts as sent; "" when not given
  std::string status = "opened";          // then "order_created" or "closed"
  Json metadata = Json::object();
  std::vector<RfqResponse> responses;
  int64_t created_ms = 0, updated_ms = 0;
};

class RfqDesk {
 public:
  explicit RfqDesk(MarketData& markets) : markets_(markets) {}

  // The request operations for an authenticated account.
  RestAnswer create(int64_t account, const Params& form, int64_t now_ms);
  RestAnswer get(int64_t account, const Params& query) const;
  RestAnswer list(int64_t account, const Params& query) const;
  RestAnswer update(int64_t account, const Params& form, int64_t now_ms);

  // Control port: a market maker answers; the newest open request when `id` is 0.
  // An error text on failure.
  // All or none of `statuses` are added.
  std::optional<std::string> respond(int64_t id, const std::vector<std::string>& statuses, int64_t now_ms);
  std::optional<std::string> close(int64_t id, int64_t now_ms);

  static constexpr int64_t kFirstResponder = 21;

 private:
  Json json(const Rfq& r) const;
  Rfq* pick(int64_t id);

  MarketData& markets_;
  std::map<int64_t, Rfq> rfqs_;
  int64_t next_id_ = 1;
};

}  // namespace qdx
