/*
 * Serves the control port: it maps a path and its query parameters to a change in the faults,
 * feeds, transaction engine, markets, accounts or quote requests. respond() wraps route() and adds
 * the cross-origin headers. route() answers preflights first, then the reads, then the POST
 * controls as one if/else chain. A refused parameter returns 400 at once, while a branch that
 * succeeds falls through to the end and answers with state(), so the caller sees the settings
 * after its change. Controls that rest on an optional callback refuse the request while it is
 * unset.
 */
#include "control/control_server.hpp"

#include <charconv>
#include <cmath>

#include "accounts/fee_tiers.hpp"
#include "common/decimal.hpp"
#include "common/form.hpp"
#include "http/http_session.hpp"

namespace qdx {
namespace http = boost::beast::http;

namespace {

// Absent and unreadable text both give nothing, so a caller that must tell them apart also asks
// has().
std::optional<bool> toBool(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  if (*text == "true" || *text == "1") return true;
  if (*text == "false" || *text == "0") return false;
  return std::nullopt;
}

std::optional<double> toPrice(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  double v = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // from_chars also accepts "inf" and "nan": !(v > 0) refuses NaN and zero, and isfinite refuses
  // infinity.
  if (ec != std::errc() || ptr != text->data() + text->size() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// Builds on the object from Faults::describe() and adds the settings held by the other components,
// so one answer shows them together. Only book sides with a limit are listed, under the market id
// as text.
Json ControlRouter::state() const {
  Json s = faults_.describe();
  s["tick_ms"] = feeds_.tickInterval();
  s["book_steps_per_tick"] = feeds_.extraBookSteps();
  Json limits = Json::object();
  for (const auto& m : markets_.markets())
    for (auto [side, name] : {std::pair{BookSide::Asks, "asks"}, std::pair{BookSide::Bids, "bids"}})
      if (auto n = markets_.sideLimit(m.id, side)) limits[std::to_string(m.id)][name] = *n;
  s["book_levels"] = limits;
  s["stream_sessions"] = hub_.sessionCount();
  const TxFaults& tx = engine_.faults();
  // With no refusal scripted the value is JSON null, so the key is still present.
  s["next_tx_fails"] = tx.fail_next ? Json{{"code", tx.fail_next->code}, {"message", tx.fail_next->message}} : Json();
  s["next_tx_confirmation"] = tx.drop_next ? Json("dropped") : Json{{"delay_ms", tx.delay_next_ms}};
  return s;
}

HttpResponse ControlRouter::respond(const HttpRequest& request) {
  // Browser tests script faults from their loopback page, as they call the REST port.
  const auto origin = request.find(http::field::origin);
  const bool cors =
      origin != request.end() && isLoopbackOrigin(std::string_view(origin->value().data(), origin->value().size()));
  HttpResponse res = route(request);
  // Added after routing, so preflight and error answers carry the headers too; without them a
  // browser would hide the answer from the page.
  if (cors) {
    res.set(http::field::access_control_allow_origin, origin->value());
    // The answer names one origin, so caches must not reuse it for another.
    res.set(http::field::vary, "Origin");
  }
  return res;
}

HttpResponse ControlRouter::route(const HttpRequest& request) {
  // Preflights are answered before the query is parsed or the path looked up, so they succeed for
  // unknown paths as well.
  if (request.method() == http::verb::options) {
    HttpResponse res{http::status::no_content, request.version()};
    res.set(http::field::access_control_allow_methods, "GET, POST, OPTIONS");
    res.set(http::field::access_control_max_age, "600");
    res.prepare_payload();
    return res;
  }
  const std::string target(request.target());
  const size_t q = target.find('?');
  const std::string path = target.substr(0, q);
  // A missing query parses as empty parameters, so an empty optional here means a malformed
  // escape.
  const auto params = parseUrlEncoded(q == std::string::npos ? "" : std::string_view(target).substr(q + 1));
  auto answer = [&](unsigned status, const Json& body) {
    return jsonResponse(status, toText(body), request.version(), request.keep_alive());
  };
  auto bad = [&](const std::string& message) { return answer(400, Json{{"error", message}}); };
  if (!params) return bad("malformed query");

  if (request.method() == http::verb::get && (path == "/" || path == "/faults")) return answer(200, state());
  if (request.method() == http::verb::get && path == "/account/notifications") {
    auto index = toInt(params->get("account_index"));
    if (!index || !accounts_.byIndex(*index) || !notifications_of) return bad("account_index=<existing account>");
    return answer(200, Json{{"notifications", notifications_of(*index)}});
  }
  // The reads are done by now; what follows is meant to change something, so other methods stop
  // here, even on an unknown path.
  if (request.method() != http::verb::post) return answer(405, Json{{"error", "use POST"}});

  if (path == "/faults/reset") {
    // Clears the scripted faults of four components. The tick interval and a pinned mark have
    // their own controls and are not set here.
    faults_.reset();
    feeds_.clearBookLimits();
    engine_.faults() = TxFaults{};
    auth_.reset();
  } else if (path == "/tx/fail") {
    auto code = toInt(params->get("code"));
    if (!code || *code < 1 || *code > 99'999) return bad("code=1..99999");
    engine_.faults().fail_next = TxRefusal{int(*code), params->get("message").value_or("transaction failed")};
  } else if (path == "/tx/confirmation") {
    auto drop = toBool(params->get("drop"));
    auto delay = toInt(params->get("delay_ms"));
    // has() without a parsed value means the parameter was sent but unreadable, which is refused
    // rather than treated as absent. The same pattern guards the delays.
    if (params->has("drop") && !drop) return bad("drop=true|false");
    if (params->has("delay_ms") && (!delay || *delay < 0 || *delay > 600'000)) return bad("delay_ms=0..600000");
    if (!drop && !delay) return bad("give drop or delay_ms");
    // Both values have been checked by now, so a bad delay cannot leave drop half applied. A
    // parameter that was not sent keeps its earlier setting.
    if (drop) engine_.faults().drop_next = *drop;
    if (delay) engine_.faults().delay_next_ms = int(*delay);
  } else if (path == "/auth/expire") {
    auth_.expireAll();
  } else if (path == "/faults/streams/close") {
    hub_.closeAll();
  } else if (path == "/faults/pings") {
    auto answer_pings = toBool(params->get("answer"));
    if (!answer_pings) return bad("answer=true|false");
    faults_.answer_pings = *answer_pings;
  } else if (path == "/faults/updates") {
    auto drop = toBool(params->get("drop"));
    auto delay = toInt(params->get("delay_ms"));
    if (params->has("drop") && !drop) return bad("drop=true|false");
    if (params->has("delay_ms") && (!delay || *delay < 0 || *delay > 600'000)) return bad("delay_ms=0..600000");
    if (!drop && !delay) return bad("give drop or delay_ms");
    // These two settings stay in force until they are set again or /faults/reset clears them.
    if (drop) faults_.drop_updates = *drop;
    if (delay) faults_.update_delay_ms = int(*delay);
  } else if (path == "/faults/rest") {
    auto target_path = params->get("path");
    auto status = toInt(params->get("status"));
    // The default applies only when times is absent; an empty "times=" reaches toInt as empty text
    // and is refused.
    auto times = toInt(params->get("times").value_or("1"));
    if (!target_path || target_path->empty() || (*target_path)[0] != '/') return bad("path=/api/v1/...");
    if (!status || *status < 100 || *status > 599) return bad("status=100..599");
    if (!times || *times < 1 || *times > 1'000'000) return bad("times=1..1000000");
    // The request's own body becomes the canned answer, unchanged. Repeated calls for one path
    // queue up behind each other.
    faults_.addRestFault(*target_path, int(*status), request.body(), int(*times));
  } else if (path == "/market/book" && params->has("market_id")) {
    auto id = toInt(params->get("market_id"));
    if (!id || !markets_.market(int(*id))) return bad("market_id=<market>");
    const std::string side = params->get("side").value_or("");
    if (side != "bids" && side != "asks") return bad("side=bids|asks");
    // Stays empty when levels is absent, which is passed on as distinct from levels=0.
    std::optional<int> levels;
    if (params->has("levels")) {
      auto n = toInt(params->get("levels"));
      if (!n || *n < 0 || *n > kBookDepth) return bad("levels=0.." + std::to_string(kBookDepth));
      levels = int(*n);
    }
    feeds_.limitBookSide(int(*id), side == "bids" ? BookSide::Bids : BookSide::Asks, levels);
  } else if (path == "/market/book") {
    auto steps = toInt(params->get("steps_per_tick"));
    if (!steps || *steps < 0 || *steps > 1000) return bad("steps_per_tick=0..1000");
    feeds_.setExtraBookSteps(int(*steps));
  } else if (path == "/market/tick") {
    auto ms = toInt(params->get("ms"));
    if (!ms || *ms < 1 || *ms > 60'000) return bad("ms=1..60000");
    feeds_.setTickInterval(int(*ms));
  } else if (path == "/market/mark") {
    auto id = toInt(params->get("market_id"));
    const MarketSpec* m = id ? markets_.market(int(*id)) : nullptr;
    // The null test must come before isSpot(), because m is null for a missing or unknown market.
    if (!m || m->isSpot()) return bad("market_id=<perpetual market>");
    // Leaving out the price removes the pin, while a price that was sent but cannot be read is an
    // error.
    if (!params->has("price")) {
      markets_.pinMark(m->id, std::nullopt);
    } else {
      auto price = toPrice(params->get("price"));
      if (!price) return bad("price=<positive decimal>");
      markets_.pinMark(m->id, price);
    }
    if (on_mark_pinned_) on_mark_pinned_();
  } else if (path == "/funding/pay") {
    if (!on_pay_funding) return bad("funding is not served");
    on_pay_funding();
  } else if (path == "/account/asset") {
    auto index = toInt(params->get("account_index"));
    auto asset = toInt(params->get("asset_id"));
    auto amount = toInt(params->get("amount"));
    // The credit itself happens inside this condition. It stands last so that short-circuiting
    // runs it only once the parameters and the callback have been checked, and its false return
    // ends in the same 400.
    if (!index || !accounts_.byIndex(*index) || !asset || !amount || *amount <= 0 || !on_credit_asset ||
        !on_credit_asset(*index, int(*asset), double(*amount)))
      return bad("account_index=<existing account>&asset_id=<spot asset>&amount=<whole units>");
  } else if (path == "/account/tier") {
    auto index = toInt(params->get("account_index"));
    Account* a = index ? accounts_.byIndex(*index) : nullptr;
    if (!a) return bad("account_index=<existing account>");
    const std::string tier = params->get("tier").value_or("");
    if (!feeTicksOfTier(tier)) return bad("tier=standard|premium|premium_1..premium_7");
    a->fee_tier = tier;
  } else if (path == "/market/delist") {
    auto id = toInt(params->get("market_id"));
    // Delisting is the default. setListed takes the opposite sense, so delisted=false passes true
    // and lists the market again.
    const auto delisted = toBool(params->get("delisted").value_or("true"));
    if (!id || !delisted || !markets_.setListed(int(*id), !*delisted))
      return bad("market_id=<active market>[&delisted=false]");
  } else if (path == "/market/funding-discount") {
    auto id = toInt(params->get("market_id"));
    auto percent = toInt(params->get("percent"));
    // The percentage is stored as a fraction: 25 becomes 0.25. As with delisting, the last operand
    // makes the change and must stay behind the range checks.
    if (!id || !percent || *percent < 0 || *percent > 100 ||
        !markets_.setFundingDiscount(int(*id), double(*percent) / 100))
      return bad("market_id=<perpetual market>&percent=0..100");
  } else if (path == "/pool/trade") {
    auto pool = toInt(params->get("account_index"));
    auto id = toInt(params->get("market_id"));
    const MarketSpec* m = id ? markets_.market(int(*id)) : nullptr;
    const std::string side = params->get("side").value_or("");
    // The size is scaled by the market's own decimals, so it can be parsed only once the market is
    // known; without one it stays empty and is refused below.
    const auto size = m ? parseScaled(params->get("size").value_or(""), m->size_decimals) : std::nullopt;
    if (!pool || !m || m->isSpot() || (side != "buy" && side != "sell") || !size || *size <= 0 || !on_pool_trade)
      return bad("account_index=<pool>&market_id=<perpetual market>&side=buy|sell&size=<decimal>");
    // The callback returns text only on refusal, and that text becomes the 400 message.
    if (auto refused = on_pool_trade(*pool, m->id, side == "sell", *size)) return bad(*refused);
  } else if (path == "/account/leases") {
    auto index = toInt(params->get("account_index"));
    auto count = toInt(params->get("count").value_or("1"));
    // Eight decimals match the 1e-8 QRN unit that on_grant_leases takes, so "1.5" means 150000000.
    auto amount = parseScaled(params->get("amount").value_or(""), 8);
    auto days = toInt(params->get("days"));
    if (!index || !accounts_.byIndex(*index) || !count || *count < 1 || *count > 100 || !amount || !days ||
        !on_grant_leases)
      return bad("account_index=<existing account>&amount=<QRN>&days=<lease option>[&count=1..100]");
    if (auto refused = on_grant_leases(*index, int(*count), *amount, int(*days))) return bad(*refused);
  } else if (path == "/account/announce") {
    auto index = toInt(params->get("account_index"));
    const std::string title = params->get("title").value_or(""), message = params->get("message").value_or("");
    if (!index || !accounts_.byIndex(*index) || title.empty() || !on_announce)
      return bad("account_index=<existing account>&title=<text>[&message=<text>]");
    on_announce(*index, title, message);
  } else if (path == "/airdrop/allocations") {
    const std::string wallet = params->get("l1_address").value_or("");
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an array
    // and so ends in the usage error.
    const Json list = Json::parse(request.body(), nullptr, false);
    const std::string usage = "l1_address=<address>, body [{\"l1_address\", \"allocation\"}, ...]";
    if (!isL1Address(wallet) || !list.is_array() || !airdrops) return bad(usage);
    std::vector<AirdropAllocation> allocations;
    for (const Json& x : list) {
      if (!x.is_object() || !x.contains("l1_address") || !x["l1_address"].is_string() ||
          !isL1Address(x["l1_address"].get<std::string>()))
        return bad(usage);
      // One arm is a temporary, so the conditional yields a copy whose life the reference extends
      // through the iteration.
      const Json& v = x.contains("allocation") ? x["allocation"] : Json();
      // Strings and numbers both become text and share one parser; other types become empty text,
      // meant to be refused as no amount.
      const std::string text = v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : "";
      const auto units = parseScaled(text, 6);
      if (!units || *units <= 0) return bad(usage);
      // The scaled units serve only as a check; the text as sent is what gets kept.
      allocations.push_back({x["l1_address"].get<std::string>(), text});
    }
    // Handed over after the whole list has passed, so one bad entry leaves the wallet's earlier
    // allocations alone. An empty array is accepted.
    airdrops->set(wallet, std::move(allocations));
  } else if (path == "/rfq/respond" || path == "/rfq/close") {
    // Market makers answer a request (the newest open one without rfq_id), in the order given.
    auto id = toInt(params->get("rfq_id").value_or("0"));
    if (!id || *id < 0) return bad("rfq_id=<request id>");
    std::optional<std::string> error;
    if (path == "/rfq/respond") {
      const std::string text = params->get("statuses").value_or("");
      std::vector<std::string> statuses;
      // Splits at commas and keeps empty items: "a,,b" gives three statuses, and empty text gives
      // a single empty one. The loop ends when start becomes npos.
      for (size_t start = 0; start != std::string::npos;) {
        const size_t comma = text.find(',', start);
        statuses.push_back(text.substr(start, comma - start));
        start = comma == std::string::npos ? comma : comma + 1;
      }
      error = rfqs_.respond(*id, statuses, clock_());
      // The close is tried only after the responses were accepted, and its refusal takes the same
      // error path.
      if (!error && toBool(params->get("close")).value_or(false)) error = rfqs_.close(*id, clock_());
    } else {
      error = rfqs_.close(*id, clock_());
    }
    if (error) return bad(*error);
  } else {
    return answer(404, Json{{"error", "unknown control " + path}});
  }
  return answer(200, state());
}

}  // namespace qdx
