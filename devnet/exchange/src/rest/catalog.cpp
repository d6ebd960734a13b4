/*
 * Holds the table of REST operations and answer models, parsed once from embedded JSON and
 * unchanged afterwards. Handlers find an operation by path or name, and `emptyAnswer` turns a
 * model into a JSON object with default values that they then fill in.
 */
#include "rest/catalog.hpp"

#include <stdexcept>

namespace qdx {
namespace data {
// `extern` is needed because a namespace-scope `const` is otherwise local to its own source file.
extern const std::string_view kOperationsJson;
extern const std::string_view kModelsJson;
}  // namespace data

namespace {

Handling parseHandling(const std::string& text) {
  if (text == "market") return Handling::Market;
  if (text == "empty") return Handling::Empty;
  if (text == "account") return Handling::Account;
  if (text == "tx_lookup") return Handling::TxLookup;
  if (text == "pending") return Handling::Pending;
  // An unknown word stops the catalog from being built, so a new handling must be added here along
  // with the data.
  throw std::runtime_error("unknown handling " + text);
}

}  // namespace

// `at` throws when a key is missing, so incomplete data fails on first use of the catalog. Only
// `list_of`, `model` and `type` may be absent and then become empty strings.
Catalog::Catalog() {
  const auto ops = Json::parse(data::kOperationsJson);
  for (const auto& o : ops.at("operations")) {
    OperationEntry entry;
    entry.name = o.at("name").get<std::string>();
    entry.method = o.at("method").get<std::string>();
    entry.path = o.at("path").get<std::string>();
    entry.model = o.at("model").get<std::string>();
    entry.handling = parseHandling(o.at("handling").get<std::string>());
    for (const auto& p : o.at("params"))
      entry.params.push_back(
          {p.at("name").get<std::string>(), p.at("place").get<std::string>(), p.at("required").get<bool>()});
    operations_.push_back(std::move(entry));
  }
  const auto models = Json::parse(data::kModelsJson);
  for (const auto& [name, fields] : models.at("models").items()) {
    std::vector<FieldEntry> entries;
    for (const auto& f : fields) {
      FieldEntry s;
      s.name = f.at("name").get<std::string>();
      s.optional = f.at("optional").get<bool>();
      s.list_of = f.value("list_of", "");
      s.model = f.value("model", "");
      s.type = f.value("type", "");
      entries.push_back(std::move(s));
    }
    models_.emplace_back(name, std::move(entries));
  }
}

const Catalog& Catalog::instance() {
  // Built on the first call, with concurrent first calls waiting for it. The object lives until
  // the program ends, so pointers from the lookups stay valid.
  static const Catalog catalog;
  return catalog;
}

// The match is exact, and null means there is no such operation.
const OperationEntry* Catalog::byPath(std::string_view path) const {
  for (const auto& o : operations_)
    if (o.path == path) return &o;
  return nullptr;
}

const OperationEntry* Catalog::byName(std::string_view name) const {
  for (const auto& o : operations_)
    if (o.name == name) return &o;
  return nullptr;
}

const std::vector<FieldEntry>* Catalog::model(std::string_view name) const {
  for (const auto& [n, fields] : models_)
    if (n == name) return &fields;
  return nullptr;
}

// An unknown model gives an empty object, not an error.
Json Catalog::emptyAnswer(std::string_view model_name) const {
  Json j = Json::object();
  const auto* fields = model(model_name);
  if (!fields) return j;
  for (const auto& f : *fields) {
    // Optional fields are left out entirely; a caller that has a value adds the field itself.
    if (f.optional) continue;
    // The name is tested before the type, or an integer `code` would become 0 instead of 200.
    if (f.name == "code")
      j[f.name] = 200;
    else if (!f.list_of.empty() || f.type == "list")
      j[f.name] = Json::array();
    else if (f.type == "integer" || f.type == "number")
      j[f.name] = 0;
    else if (f.type == "boolean")
      j[f.name] = false;
    else if (f.type == "decimal")
      j[f.name] = "0";
    else if (f.type == "text")
      j[f.name] = "";
    else if (f.type == "object")
      j[f.name] = Json::object();
    else  // a nested model (its entries carry no type) or a value of any type
      j[f.name] = nullptr;
  }
  return j;
}

}  // namespace qdx
