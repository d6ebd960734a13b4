/*
 * Turns JSON messages into the bytes of a frame, as JSON text or MessagePack, and caches them per
 * encoding.
 */
#include "common/wire.hpp"

namespace qdx {

std::optional<Encoding> parseEncoding(std::string_view text) {
  if (text == "json") return Encoding::Json;
  if (text == "msgpack") return Encoding::MsgPack;
  return std::nullopt;
}

std::string toText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string encode(const Json& message, Encoding encoding) {
  if (encoding == Encoding::Json) return toText(message);
  std::string out;
  Json::to_msgpack(message, nlohmann::detail::output_adapter<char>(out));
  return out;
}

const std::string& Frame::encoded(Encoding encoding) const {
  // The first call for an encoding fills its slot; the returned reference points into the frame
  // and lives no longer than it.
  auto& slot = encoding == Encoding::Json ? text_ : packed_;
  if (!slot) slot = encode(message_, encoding);
  return *slot;
}

}  // namespace qdx
