/*
 * Turns one REST request into one answer through a fixed chain. A scripted fault comes first, then
 * an export file, the catalog lookup, the method check and the required parameters. After that the
 * services are asked in turn, and the first to return an answer ends the chain. What they leave
 * open is settled by the operation's handling, down to an empty answer shaped by its model.
 */
#include "rest/rest_router.hpp"

#include <utility>

#include "common/wire.hpp"
#include "rest/catalog.hpp"

namespace qdx {

RestAnswer errorAnswer(int status, int code, const std::string& message) {
  return {status, toText(Json{{"code", code}, {"message", message}})};
}

RestAnswer RestRouter::handle(const RestRequest& request) {
  if (s_.pools) {
    const OperationEntry* read = Catalog::instance().byPath(request.path);
    if (read && PoolAnswers::extends(read->name)) {
      // The record as the other answers make it (faults included), then the pool fields on top.
      PoolAnswers* pools = std::exchange(s_.pools, nullptr);
      // With s_.pools null the inner call skips this branch, so it recurses just once. The pointer
      // is put back before the pools add their fields.
      RestAnswer base = handle(request);
      s_.pools = pools;
      return pools->extend(read->name, read->method == "GET" ? request.query : request.form, std::move(base), clock_());
    }
  }
  if (auto fault = faults_.takeRestFault(request.path)) {
    RestAnswer a{fault->status, fault->body};
    // A scripted body that does not parse as JSON goes out as plain text.
    if (!Json::accept(a.body)) a.content_type = "text/plain";
    return a;
  }
  // Asked ahead of the catalog, because a path the catalog does not know ends in the 404 below.
  if (s_.histories)
    if (auto file = s_.histories->exportFile(request.path, clock_())) return *file;
  const OperationEntry* op = Catalog::instance().byPath(request.path);
  if (!op) return errorAnswer(404, kNotFound, "no such operation: " + request.path);
  if (request.method != op->method) return errorAnswer(405, kInvalidParam, "use " + op->method + " for " + op->path);
  const Params& params = op->method == "GET" ? request.query : request.form;
  // Each flag needs both a configured service and an operation it serves. One set flag is enough
  // to let a Pending operation past the 501.
  const bool sends = s_.accounts && (op->name == "sendTx" || op->name == "sendTxBatch");
  const bool settles = s_.settings && AccountSettings::serves(op->name);
  const bool pooled = s_.pools && PoolAnswers::serves(op->name);
  const bool referred = s_.referrals && ReferralAnswers::serves(op->name);
  const bool funded = s_.funds && FundsAnswers::serves(op->name);
  const bool bridged = s_.bridge && BridgeIntents::serves(op->name);
  const bool tiered = s_.tiers && TierAnswers::serves(op->name);
  const bool acknowledged = s_.notifications && NotificationAnswers::serves(op->name);
  if (op->handling == Handling::Pending && !sends && !settles && !pooled && !referred && !funded && !bridged &&
      !tiered && !acknowledged)
    return errorAnswer(501, kInternalServerError, op->name + " is not served by this devnet exchange");
  // Header parameters are not looked for in params; the services get the authorization header as
  // an argument of its own.
  for (const auto& p : op->params) {
    if (!p.required || p.place == "header") continue;
    if (!params.has(p.name)) return errorAnswer(400, kInvalidParam, "missing parameter: " + p.name);
  }
  if (pooled)
    if (auto a = s_.pools->answer(*op, params, request.authorization, clock_())) return *a;
  if (referred)
    if (auto a = s_.referrals->answer(*op, params, request.authorization, clock_())) return *a;
  if (funded)
    if (auto a = s_.funds->answer(*op, params, request.authorization, clock_())) return *a;
  if (bridged)
    if (auto a = s_.bridge->answer(op->name, params, clock_())) return *a;
  if (tiered)
    if (auto a = s_.tiers->answer(*op, params, request.authorization, clock_())) return *a;
  if (acknowledged)
    if (auto a = s_.notifications->answer(*op, params, request.authorization)) return *a;
  // From here on there is no flag: a service returns no value for an operation it does not handle,
  // and the next one is asked.
  if (s_.airdrops)
    if (auto a = s_.airdrops->answer(*op, params, request.authorization)) return *a;
  if (s_.stats)
    if (auto a = s_.stats->answer(op->name, params, clock_())) return *a;
  if (s_.histories)
    if (auto a = s_.histories->answer(*op, params, request.authorization, request.host, clock_())) return *a;
  if (s_.settings)
    if (auto a = s_.settings->answer(*op, params, request.authorization, clock_())) return *a;
  if (s_.accounts)
    if (auto a = s_.accounts->answer(*op, params, request.authorization, clock_())) return *a;
  switch (op->handling) {
    case Handling::Market:
      try {
        return answers_.answer(*op, request.query, clock_());
      } catch (const BadParameter& bad) {
        return errorAnswer(400, bad.code, bad.message);
      }
    case Handling::Account:
      return errorAnswer(400, kAccountNotFound, "account not found");
    case Handling::TxLookup:
      return errorAnswer(400, kNotFound, "transaction not found");
    // Pending gets this far only when a flag above was set but no service gave an answer.
    case Handling::Empty:
    case Handling::Pending:
      break;
  }
  return {200, toText(Catalog::instance().emptyAnswer(op->model))};
}

}  // namespace qdx
