#pragma once
// JSON values and the two frame encodings of the stream.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qdx {

// Insertion-ordered, so answers read in the models' field order.
using Json = nlohmann::ordered_json;

enum class Encoding { Json, MsgPack };

std::optional<Encoding> parseEncoding(std::string_view text);

// One server message, encoded at most once per encoding however many
// sessions it goes to.
class Frame {
 public:
  explicit Frame(Json message) : message_(std::move(message)) {}
  const Json& message() const { return message_; }
  const std::string& encoded(Encoding encoding) const;

 private:
  Json message_;
  mutable std::optional<std::string> text_;
  mutable std::optional<std::string> packed_;
};

std::string encode(const Json& message, Encoding encoding);

// JSON text of a value. Texts that came from a request may hold bytes that are not
// UTF-8; they are written as U+FFFD rather than failing the answer.
std::string toText(const Json& value);

}  // namespace qdx
