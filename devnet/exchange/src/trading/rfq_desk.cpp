/*
 * Holds requests for quote in memory and walks each one from "opened" to "order_created" or
 * "closed". Accounts create, read, list and update their own requests through form parameters, and
 * get a REST answer back. The control side answers or closes any request through pick, without an
 * ownership check, and returns an error text instead. Ids rise with each creation, so walking the
 * map backwards gives the newest request first.
 */
#include "trading/rfq_desk.hpp"

#include <algorithm>
#include <charconv>

namespace qdx {

namespace {

// Amounts come as scaled integers in text ("100" is 0.0100 ETH).
bool positiveAmount(const std::string& text) {
  auto v = toInt(text);
  // Text that is no integer fails the same way as zero or a negative amount.
  return v && *v > 0;
}

// The code goes in first and the body's fields are copied beside it, so a body must not carry a
// "code" of its own.
RestAnswer ok(Json body) {
  Json out{{"code", kCodeOk}};
  for (auto& [k, v] : body.items()) out[k] = v;
  return {200, toText(out)};
}

const char* kMetadataFields[] = {"requested_est_price", "requested_max_slippage", "requested_slippage", "mark_price",
                                 "worst_price"};

}  // namespace

Json RfqDesk::json(const Rfq& r) const {
  Json responses = Json::array();
  for (const RfqResponse& x : r.responses)
    responses.push_back(
        Json{{"account_index", x.account}, {"status", x.status}, {"responded_at", x.at_ms}, {"updated_at", x.at_ms}});
  // The answer carries each known metadata field, blank where the client sent none, so its shape
  // does not depend on the request.
  Json metadata = Json::object();
  for (const char* f : kMetadataFields) metadata[f] = r.metadata.value(f, "");
  return Json{{"id", r.id},
              {"account_index", r.account},
              {"market_index", r.market},
              {"direction", r.direction},
              {"base_amount", r.base_amount},
              {"quote_amount", r.quote_amount},
              {"status", r.status},
              {"metadata", metadata},
              {"responses", responses},
              {"created_at", r.created_ms},
              {"updated_at", r.updated_ms}};
}

// Each check returns before an id is taken, so a refused request leaves no gap and no trace.
// Either amount may be missing, but not both, and one that is given must be positive.
RestAnswer RfqDesk::create(int64_t account, const Params& form, int64_t now_ms) {
  auto market_index = toInt(form.get("market_index"));
  const MarketSpec* m = market_index ? markets_.market(int(*market_index)) : nullptr;
  if (!m) return errorAnswer(400, kRfqInvalidMarketIndex, "rfq invalid market index");
  if (!m->rfq_enabled || !m->active) return errorAnswer(400, kRfqMarketNotEnabled, "rfq market not enabled");
  auto direction = toInt(form.get("direction"));
  if (!direction || (*direction != 0 && *direction != 1))
    return errorAnswer(400, kInvalidParam, "invalid parameter: direction");
  const std::string base = form.get("base_amount").value_or(""), quote = form.get("quote_amount").value_or("");
  if (base.empty() && quote.empty()) return errorAnswer(400, kRfqMissingAmount, "rfq missing amount");
  if (!base.empty() && !positiveAmount(base)) return errorAnswer(400, kRfqInvalidBaseAmount, "rfq invalid base amount");
  if (!quote.empty() && !positiveAmount(quote))
    return errorAnswer(400, kRfqInvalidQuoteAmount, "rfq invalid quote amount");
  Rfq r;
  r.id = next_id_++;
  r.account = account;
  r.market = m->id;
  r.direction = int(*direction);
  r.base_amount = base;
  r.quote_amount = quote;
  // The metadata is the client's own note; only its known fields are kept, as texts.
  const Json meta = Json::parse(form.get("metadata").value_or("{}"), nullptr, false);
  // Malformed JSON parses to a discarded value instead of throwing; that is not an object, so the
  // note is dropped and the request still goes through.
  if (meta.is_object())
    for (const char* f : kMetadataFields)
      if (meta.contains(f)) r.metadata[f] = meta[f].is_string() ? meta[f].get<std::string>() : toText(meta[f]);
  r.created_ms = r.updated_ms = now_ms;
  const Json body = json(r);
  rfqs_.emplace(r.id, std::move(r));
  return ok(body);
}

RestAnswer RfqDesk::get(int64_t account, const Params& query) const {
  auto id = toInt(query.get("rfq_id"));
  auto it = id ? rfqs_.find(*id) : rfqs_.end();
  if (it == rfqs_.end()) return errorAnswer(400, kRfqNotFound, "rfq not found");
  if (it->second.account != account) return errorAnswer(400, kRfqNotOwner, "rfq not owner");
  return ok(json(it->second));
}

RestAnswer RfqDesk::list(int64_t account, const Params& query) const {
  const std::string status = query.get("status").value_or("");
  size_t limit = 100;
  // Held within 1 to 100: a limit of 0 gives one request, 500 gives a hundred.
  if (auto l = toInt(query.get("limit"))) limit = size_t(std::clamp<int64_t>(*l, 1, 100));
  Json rfqs = Json::array();
  for (auto it = rfqs_.rbegin(); it != rfqs_.rend() && rfqs.size() < limit; ++it)  // newest first
    if (it->second.account == account && (status.empty() || it->second.status == status))
      rfqs.push_back(json(it->second));
  return ok(Json{{"rfqs", rfqs}, {"next_cursor", ""}});
}

// Only an opened request can move. Once it is "order_created" the account can no longer close it
// here; only close() on the control side still does.
RestAnswer RfqDesk::update(int64_t account, const Params& form, int64_t now_ms) {
  auto id = toInt(form.get("rfq_id"));
  auto it = id ? rfqs_.find(*id) : rfqs_.end();
  if (it == rfqs_.end()) return errorAnswer(400, kRfqNotFound, "rfq not found");
  Rfq& r = it->second;
  if (r.account != account) return errorAnswer(400, kRfqNotOwner, "rfq not owner");
  const std::string status = form.get("status").value_or("");
  if (status != "order_created" && status != "closed")
    return errorAnswer(400, kInvalidParam, "invalid parameter: status");
  if (r.status == "closed") return errorAnswer(400, kRfqAlreadyClosed, "rfq already closed");
  if (r.status != "opened") return errorAnswer(400, kRfqInvalidStatusTransition, "rfq invalid status transition");
  r.status = status;
  r.updated_ms = now_ms;
  return ok(json(r));
}

// Id 0 means the newest opened request, but an explicit id is found in whatever status it has, so
// callers that need an open one must check.
Rfq* RfqDesk::pick(int64_t id) {
  if (id == 0) {
    for (auto it = rfqs_.rbegin(); it != rfqs_.rend(); ++it)
      if (it->second.status == "opened") return &it->second;
    return nullptr;
  }
  auto it = rfqs_.find(id);
  return it == rfqs_.end() ? nullptr : &it->second;
}

std::optional<std::string> RfqDesk::respond(int64_t id, const std::vector<std::string>& statuses, int64_t now_ms) {
  // The whole list is checked before the first answer is added, which is what makes it all or
  // none.
  for (const std::string& s : statuses)
    if (s != "acknowledged" && s != "liquidity_provided" && s != "not_interested")
      return "statuses=acknowledged|liquidity_provided|not_interested,...";
  Rfq* r = pick(id);
  if (!r) return "no such request";
  if (r->status != "opened") return "the request is not open";
  // Responders are numbered by how many answers the request already has: the first is 21, the
  // second 22, and a later call goes on from there.
  for (const std::string& s : statuses)
    r->responses.push_back({kFirstResponder + int64_t(r->responses.size()), s, now_ms});
  r->updated_ms = now_ms;
  return std::nullopt;
}

std::optional<std::string> RfqDesk::close(int64_t id, int64_t now_ms) {
  Rfq* r = pick(id);
  if (!r) return "no such request";
  r->status = "closed";
  r->updated_ms = now_ms;
  return std::nullopt;
}

}  // namespace qdx
