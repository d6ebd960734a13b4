#include "rest_router.hpp"

#include "catalog.hpp"
#include "wire.hpp"

namespace qdx {

RestAnswer errorAnswer(int status, int code, const std::string& message) {
  return {status, toText(Json{{"code", code}, {"message", message}})};
}

RestAnswer RestRouter::handle(const RestRequest& request) {
  if (auto fault = faults_.takeRestFault(request.path)) {
    RestAnswer a{fault->status, fault->body};
    if (!Json::accept(a.body)) a.content_type = "text/plain";
    return a;
  }
  const OperationEntry* op = Catalog::instance().byPath(request.path);
  if (!op) return errorAnswer(404, kNotFound, "no such operation: " + request.path);
  if (request.method != op->method) return errorAnswer(405, kInvalidParam, "use " + op->method + " for " + op->path);
  const Params& params = op->method == "GET" ? request.query : request.form;
  const bool sends = accounts_ && (op->name == "sendTx" || op->name == "sendTxBatch");
  if (op->handling == Handling::Pending && !sends)
    return errorAnswer(501, kInternalServerError, op->name + " is not served by this devnet exchange");
  for (const auto& p : op->params) {
    if (!p.required || p.place == "header") continue;
    if (!params.has(p.name)) return errorAnswer(400, kInvalidParam, "missing parameter: " + p.name);
  }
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
