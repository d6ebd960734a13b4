/*
 * Turns one request into one answer through a fixed row of steps: scripted faults, export files,
 * the catalogue's path and method check, required parameters, then the attached services in turn,
 * where the first to give an answer wins. What no service takes falls to the operation's own
 * handling: a market answer, a fixed not-found error or an empty model. Services are optional
 * pointers, and a null one is passed over. Operations with pool fields run the same steps in a
 * nested call and are extended last.
 */
#include "rest_router.hpp"

#include <utility>

#include "catalog.hpp"
#include "wire.hpp"

namespace qdx {

RestAnswer errorAnswer(int status, int code, const std::string& message) {
  return {status, toText(Json{{"code", code}, {"message", message}})};
}

RestAnswer RestRouter::handle(const RestRequest& request) {
  if (pools_) {
    const OperationEntry* read = Catalog::instance().byPath(request.path);
    if (read && PoolAnswers::extends(read->name)) {
      // The record as the other answers make it (faults included), then the pool fields on top.
      PoolAnswers* pools = std::exchange(pools_, nullptr);
      // pools_ is null during this nested call, so it skips the branch above and the recursion
      // ends after one level. It is put back before the answer is extended.
      RestAnswer base = handle(request);
      pools_ = pools;
      return pools->extend(read->name, read->method == "GET" ? request.query : request.form, std::move(base), clock_());
    }
  }
  if (auto fault = faults_.takeRestFault(request.path)) {
    RestAnswer a{fault->status, fault->body};
    if (!Json::accept(a.body)) a.content_type = "text/plain";
    return a;
  }
  // Export files are looked up by path ahead of the catalogue, which answers 404 for a path it
  // does not list.
  if (histories_)
    if (auto file = histories_->exportFile(request.path, clock_())) return *file;
  const OperationEntry* op = Catalog::instance().byPath(request.path);
  if (!op) return errorAnswer(404, kNotFound, "no such operation: " + request.path);
  if (request.method != op->method) return errorAnswer(405, kInvalidParam, "use " + op->method + " for " + op->path);
  const Params& params = op->method == "GET" ? request.query : request.form;
  const bool sends = accounts_ && (op->name == "sendTx" || op->name == "sendTxBatch");
  const bool settles = settings_ && AccountSettings::serves(op->name);
  const bool pooled = pools_ && PoolAnswers::serves(op->name);
  const bool referred = referrals_ && ReferralAnswers::serves(op->name);
  const bool funded = funds_ && FundsAnswers::serves(op->name);
  const bool bridged = bridge_ && BridgeIntents::serves(op->name);
  // A Pending operation gets 501 unless an attached service claims it by name, so the same
  // operation can be served or refused depending on what was attached.
  if (op->handling == Handling::Pending && !sends && !settles && !pooled && !referred && !funded && !bridged)
    return errorAnswer(501, kInternalServerError, op->name + " is not served by this devnet exchange");
  for (const auto& p : op->params) {
    if (!p.required || p.place == "header") continue;
    if (!params.has(p.name)) return errorAnswer(400, kInvalidParam, "missing parameter: " + p.name);
  }
  if (pooled)
    if (auto a = pools_->answer(*op, params, request.authorization, clock_())) return *a;
  if (referred)
    if (auto a = referrals_->answer(*op, params, request.authorization, clock_())) return *a;
  if (funded)
    if (auto a = funds_->answer(*op, params, request.authorization, clock_())) return *a;
  if (bridged)
    if (auto a = bridge_->answer(*op, params, clock_())) return *a;
  if (stats_)
    if (auto a = stats_->answer(op->name, params, clock_())) return *a;
  if (histories_)
    if (auto a = histories_->answer(*op, params, request.authorization, request.host, clock_())) return *a;
  if (settings_)
    if (auto a = settings_->answer(*op, params, request.authorization, clock_())) return *a;
  if (accounts_)
    if (auto a = accounts_->answer(*op, params, request.authorization, clock_())) return *a;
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
    case Handling::Empty:
    case Handling::Pending:
      break;
  }
  return {200, toText(Catalog::instance().emptyAnswer(op->model))};
}

}  // namespace qdx
