/*
 * Answers the explorer's read requests from the block ledger, the markets and the accounts. answer
 * cuts the path after the prefix into parts, and the first part with the number of parts picks the
 * operation. The Json helpers build on one another: blocks and search results contain logs, and a
 * log takes its status from the batch of its block. Everything that depends on batch progress is
 * computed for the caller's now, so one value must be passed through a whole answer to keep its
 * statuses in agreement.
 */
#include "explorer/explorer_answers.hpp"

#include <cctype>
#include <cstdio>

#include "common/wire.hpp"

namespace qdx {

namespace {

constexpr size_t kRecentCount = 20;
constexpr size_t kMaxPage = 100;

bool isHex(std::string_view s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  // Empty text is not hex, so a bare "0x" does not pass as a hash or an address.
  return !s.empty();
}

std::optional<int64_t> number(std::string_view s) {
  // Eighteen digits stay below the int64_t limit of about 9.22e18, so the sum below cannot
  // overflow. Signs and spaces are refused, which keeps results at zero or above.
  if (s.empty() || s.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool isAddress(std::string_view s) {
  if (s.starts_with("0x") || s.starts_with("0X")) s.remove_prefix(2);
  return s.size() == 40 && isHex(s);
}

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  // Start may equal the size, so empty parts are kept: "blocks/" gives "blocks" and "", and an
  // empty path gives one empty part. The result therefore has at least one part, which answer
  // relies on.
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    out.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

RestAnswer ok(const Json& body) { return {200, toText(body)}; }
RestAnswer notFound(const std::string& what) { return errorAnswer(404, kNotFound, what + " not found"); }

// A missing or unreadable value takes the fallback. The result has no upper bound, so callers cap
// the limit themselves.
size_t pageValue(const Params& query, const char* name, size_t fallback) {
  auto v = number(query.get(name).value_or(""));
  return v ? size_t(*v) : fallback;
}

}  // namespace

Json ExplorerAnswers::batchDetails(const LedgerBatch& b, int64_t now) const {
  // Steps not reached yet keep their empty hash, so the three members are present from the start.
  Json d = {{"commit_tx_hash", ""}, {"execute_tx_hash", ""}, {"verify_tx_hash", ""}};
  for (const auto& s : ledger_.steps(b, now)) {
    if (s.status == "committed") d["commit_tx_hash"] = s.hash;
    if (s.status == "verified") d["verify_tx_hash"] = s.hash;
    if (s.status == "executed") d["execute_tx_hash"] = s.hash;
  }
  return d;
}

Json ExplorerAnswers::batchStatus(const LedgerBatch& b, int64_t now) const {
  const auto steps = ledger_.steps(b, now);
  // The steps are in time order, so the last is the status; a batch before its first step has
  // null.
  return steps.empty() ? Json(nullptr) : Json(steps.back().status);
}

Json ExplorerAnswers::logJson(const LedgerLog& l, int64_t now, bool with_place) const {
  // Neither lookup is checked for null: record creates the block and its batch before it adds a
  // log, and nothing removes them.
  const LedgerBlock* block = ledger_.block(l.block);
  Json j = {{"hash", l.hash},
            {"pubdata", l.pubdata},
            {"pubdata_type", l.pubdata_type},
            {"status", batchStatus(*ledger_.batch(block->batch), now)},
            {"time", l.time_ms},
            {"tx_type", txTypeName(l.tx_type)}};
  if (with_place) {
    j["batch_number"] = block->batch;
    j["block_number"] = l.block;
  }
  return j;
}

Json ExplorerAnswers::blockJson(const LedgerBlock& b, int64_t now) {
  const LedgerBatch& batch = *ledger_.batch(b.batch);
  const auto steps = ledger_.steps(batch, now);
  Json logs = Json::array();
  for (size_t i : b.logs) logs.push_back(logJson(ledger_.logAt(i), now, false));
  // The devnet keeps no history of market states: a block shows the markets as they stand.
  Json markets = Json::array();
  for (const auto& m : markets_.markets()) {
    // Spot and inactive markets are left out of the block's market list.
    if (m.isSpot() || !m.active) continue;
    const MarketStats& s = markets_.stats(m.id, now);
    markets.push_back({{"index_price", fixed(s.index_price, m.price_decimals)},
                       {"last_funding_rate", fixed(s.funding_rate_percent, 4)},
                       {"market_index", m.id},
                       {"market_price", fixed(markets_.markPrice(m, now), m.price_decimals)},
                       {"open_interest", fixed(s.open_interest, 6)}});
  }
  // Before the first step there is no step time, so the batch's last update stands in for it.
  return {{"batch_details", batchDetails(batch, now)},
          {"batch_number", batch.number},
          {"batch_status", batchStatus(batch, now)},
          {"batch_status_time", steps.empty() ? batch.updated_at : steps.back().at},
          {"block_number", b.number},
          {"logs", logs},
          {"markets", markets},
          {"total_transactions", b.logs.size()}};
}

Json ExplorerAnswers::batchJson(const LedgerBatch& b, int64_t now) const {
  Json blocks = Json::array();
  for (int64_t n : b.blocks) {
    const LedgerBlock* block = ledger_.block(n);
    blocks.push_back(
        {{"block_number", n}, {"total_transactions", block->logs.size()}, {"updated_at", block->updated_at}});
  }
  Json changes = Json::array();
  for (const auto& s : ledger_.steps(b, now))
    changes.push_back({{"batch_status", s.status}, {"hash", s.hash}, {"updated_at", s.at}});
  return {{"batch_details", batchDetails(b, now)},
          {"batch_number", b.number},
          {"blocks", blocks},
          {"status_changes", changes},
          {"updated_at", b.updated_at}};
}

std::vector<int64_t> ExplorerAnswers::accountsOfKey(const std::string& key) const {
  // The ledger's addresses are looked up with their prefix, so a bare 40-digit key gets one. Such
  // a key is too long for number, so addresses and account indices cannot be confused.
  if (isAddress(key)) return ledger_.accountsOf(key.starts_with("0x") || key.starts_with("0X") ? key : "0x" + key);
  // An index needs an existing account but no logs, while an address is found only once the ledger
  // has recorded a transaction from it.
  if (auto index = number(key); index && accounts_.byIndex(*index)) return {*index};
  return {};
}

// The kinds of result do not exclude one another: "7" can give block 7, batch 7 and account 7 in
// one list.
Json ExplorerAnswers::search(const std::string& q, int64_t now) {
  Json results = Json::array();
  if (auto n = number(q)) {
    if (const auto* b = ledger_.block(*n)) results.push_back({{"type", "block"}, {"block", blockJson(*b, now)}});
    if (const auto* b = ledger_.batch(*n)) results.push_back({{"type", "batch"}, {"batch", batchJson(*b, now)}});
  }
  // Transaction hashes are longer than addresses; they are looked up as typed.
  if (q.size() > 42 && isHex(q.starts_with("0x") ? std::string_view(q).substr(2) : std::string_view(q)))
    if (const auto* l = ledger_.log(q)) results.push_back({{"type", "log"}, {"log", logJson(*l, now, true)}});
  const auto accounts = accountsOfKey(q);
  if (!accounts.empty()) {
    Json logs = Json::array();
    for (const auto* l : ledger_.logsOf(accounts, kRecentCount, 0)) logs.push_back(logJson(*l, now, false));
    results.push_back({{"type", "account"}, {"account_logs", logs}});
  }
  return results;
}

RestAnswer ExplorerAnswers::answer(const std::string& path, const Params& query, int64_t now) {
  // The path must begin with the prefix; substr throws if the path is shorter than it.
  const auto parts = split(path.substr(kExplorerPrefix.size()));
  const auto& head = parts[0];
  const size_t n = parts.size();
  if (head == "total" && n == 1)
    return ok({{"accounts", ledger_.accountCount()},
               {"batches", ledger_.batchCount()},
               {"blocks", ledger_.blockCount()},
               {"txs", ledger_.txCount()}});
  if (head == "batches" && n == 1) {
    Json out = Json::array();
    for (const auto* b : ledger_.recentBatches(kRecentCount))
      out.push_back({{"batch_details", batchDetails(*b, now)},
                     {"batch_number", b->number},
                     {"batch_size", b->blocks.size()},
                     {"batch_status", batchStatus(*b, now)},
                     {"updated_at", b->updated_at}});
    return ok(out);
  }
  if (head == "batches" && n == 2) {
    auto id = number(parts[1]);
    // An id that is not a number is answered like an unknown one, with 404.
    const auto* b = id ? ledger_.batch(*id) : nullptr;
    return b ? ok(batchJson(*b, now)) : notFound("batch");
  }
  if (head == "blocks" && n == 1) {
    Json out = Json::array();
    for (const auto* b : ledger_.recentBlocks(kRecentCount)) {
      const LedgerBatch& batch = *ledger_.batch(b->batch);
      out.push_back({{"batch_details", batchDetails(batch, now)},
                     {"batch_status", batchStatus(batch, now)},
                     {"block_height", b->number},
                     {"block_size", b->logs.size()},
                     {"updated_at", b->updated_at}});
    }
    return ok(out);
  }
  if (head == "blocks" && n == 2) {
    auto id = number(parts[1]);
    const auto* b = id ? ledger_.block(*id) : nullptr;
    return b ? ok(blockJson(*b, now)) : notFound("block");
  }
  if (head == "logs" && n == 2) {
    const auto* l = ledger_.log(parts[1]);
    return l ? ok(logJson(*l, now, true)) : notFound("log");
  }
  if (head == "markets" && n == 1) {
    Json out = Json::array();
    for (const auto& m : markets_.markets())
      if (m.active) out.push_back({{"market_index", m.id}, {"symbol", m.symbol}});
    return ok(out);
  }
  if (head == "markets" && n == 3 && parts[2] == "logs") {
    // Decoding follows the split, so an encoded slash in a symbol does not cut the path in two.
    // Text that cannot be decoded is used as it came.
    const auto symbol = percentDecode(parts[1]).value_or(parts[1]);
    for (const auto& m : markets_.markets()) {
      if (m.symbol != symbol) continue;
      Json out = Json::array();
      // A limit of 500 is cut to 100, and a missing one becomes 20.
      for (const auto* l : ledger_.logsOfMarket(m.id, std::min(pageValue(query, "limit", kRecentCount), kMaxPage),
                                                pageValue(query, "offset", 0))) {
        Json j = logJson(*l, now, false);
        j.erase("status");
        out.push_back(j);
      }
      return ok(out);
    }
    return notFound("market");
  }
  if (head == "search" && n == 1) {
    const auto q = query.get("q");
    if (!q) return errorAnswer(400, kInvalidParam, "missing parameter: q");
    return ok(search(*q, now));
  }
  if (head == "accounts" && n == 3) {
    const auto key = percentDecode(parts[1]).value_or(parts[1]);
    const auto accounts = accountsOfKey(key);
    if (accounts.empty()) return notFound("account");
    if (parts[2] == "logs") {
      // Presence is all that is checked here; an unreadable value still falls back to its default
      // below.
      if (!query.has("limit") || !query.has("offset"))
        return errorAnswer(400, kInvalidParam, "limit and offset are required");
      // An empty list asks for every kind, as no list does.
      auto types = query.get("pub_data_type");
      if (types && types->empty()) types.reset();
      Json out = Json::array();
      // All logs are fetched because the type filter must run before paging. Otherwise logs the
      // filter drops would use up places in the page.
      for (const auto* l : ledger_.logsOf(accounts, SIZE_MAX, 0)) {
        const auto& type = l->pubdata_type;
        // Commas around both sides make whole names match: ",Trade," is found in ",Empty,Trade,"
        // but not inside a longer name.
        if (types && ("," + *types + ",").find("," + type + ",") == std::string::npos) continue;
        out.push_back(logJson(*l, now, false));
      }
      // Held to the list's size, so an offset past the end gives an empty page.
      const size_t offset = std::min(pageValue(query, "offset", 0), out.size());
      const size_t limit = std::min(pageValue(query, "limit", kRecentCount), kMaxPage);
      Json page = Json::array();
      for (size_t i = offset; i < out.size() && page.size() < limit; ++i) page.push_back(out[i]);
      return ok(page);
    }
    if (parts[2] == "assets") {
      // Balances summed over the key's accounts, per asset, as the account's own answer has them.
      Json assets = Json::object();
      for (int64_t index : accounts) {
        // The ledger may name an account that accounts_ does not have; it adds nothing to the
        // sums.
        if (!accounts_.byIndex(index)) continue;
        const Json held = account_json_.assets(index);
        for (const auto& [id, a] : held.items()) {
          // Read before the entry is replaced below, as the new balance builds on it: 1.5 in one
          // account and 2.25 in the next give "3.750000".
          const double prior = assets.contains(id) ? std::stod(assets[id]["balance"].get<std::string>()) : 0;
          assets[id] = {{"asset_id", a["asset_id"]},
                        {"balance", fixed(prior + std::stod(a["balance"].get<std::string>()), 6)},
                        {"locked_balance", a["locked_balance"]},
                        {"symbol", a["symbol"]}};
        }
      }
      return ok({{"assets", assets}});
    }
    if (parts[2] == "positions") {
      // Open positions of the key's first account, keyed by market id.
      Json positions = Json::object();
      for (const auto& [market, p] : trading_.positionsOf(accounts.front())) {
        // An entry of size 0 is not an open position. A negative size is a short, as the side
        // below shows.
        if (p.size == 0) continue;
        const Json j = account_json_.position(accounts.front(), p, now);
        positions[std::to_string(market)] = {{"entry_price", j["avg_entry_price"]},
                                             {"market_index", market},
                                             {"pnl", j["unrealized_pnl"]},
                                             {"side", p.size < 0 ? "short" : "long"},
                                             {"size", j["position"]}};
      }
      return ok({{"positions", positions}});
    }
  }
  // Reached by unknown names, by known ones with the wrong number of parts, and by an unknown last
  // part after a valid account.
  return errorAnswer(404, kNotFound, "no such explorer operation: " + path);
}

}  // namespace qdx
