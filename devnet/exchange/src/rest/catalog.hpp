#pragma once
// The client's operations and answer models, as data: used to route every
// path and to give a well-formed answer for operations that hold no data here.
#include <string>
#include <string_view>
#include <vector>

#include "common/wire.hpp"

namespace qdx {

struct FieldEntry {
  std::string name;
  bool optional = false;
  std::string list_of;  // model of the elements of a list field
  std::string model;    // model of a nested field
  std::string type;     // scalar content: integer, number, boolean, decimal, text, list, object, any
};

struct ParamSpec {
  std::string name;
  std::string place;  // query, header or form
  bool required = false;
};

// How this exchange answers an operation.
enum class Handling {
  Market,    // market and reference data, answered from the markets
  Empty,     // a well-formed answer with empty lists
  Account,   // needs an account; none exist yet
  TxLookup,  // looks up a transaction; none exist yet
  Pending,   // writes account state or takes a transaction; not served yet
};

struct OperationEntry {
  std::string name;
  std::string method;
  std::string path;
  std::string model;
  Handling handling = Handling::Empty;
  std::vector<ParamSpec> params;
};

class Catalog {
 public:
  static const Catalog& instance();

  const std::vector<OperationEntry>& operations() const { return operations_; }
  const OperationEntry* byPath(std::string_view path) const;
  const OperationEntry* byName(std::string_view name) const;
  const std::vector<FieldEntry>* model(std::string_view name) const;

  // An answer of the model that carries no data: code 200, empty lists.
  Json emptyAnswer(std::string_view model) const;

 private:
  Catalog();
  std::vector<OperationEntry> operations_;
  std::vector<std::pair<std::string, std::vector<FieldEntry>>> models_;
};

}  // namespace qdx
