#include "ethereum/token_transfers.hpp"

#include <algorithm>
#include <cctype>

#include "accounts/accounts.hpp"
#include "ethereum/l1_deposits.hpp"

namespace qdx {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// An indexed address topic: 24 zero digits, then the address.
std::optional<std::string> addressTopic(const Json& topic) {
  if (!topic.is_string()) return std::nullopt;
  const std::string t = lower(topic.get<std::string>());
  if (t.size() != 66 || t.substr(0, 2) != "0x" || t.substr(2, 24).find_first_not_of('0') != std::string::npos)
    return std::nullopt;
  std::string address = "0x" + t.substr(26);
  if (!isL1Address(address)) return std::nullopt;
  return address;
}

}  // namespace

std::vector<TokenTransferLog> parseTransferLogs(const Json& result) {
  std::vector<TokenTransferLog> out;
  if (!result.is_array()) return out;
  for (const Json& entry : result) {
    if (!entry.is_object() || entry.value("removed", false)) continue;
    const Json topics = entry.value("topics", Json::array());
    if (!topics.is_array() || topics.size() != 3 || !topics[0].is_string() ||
        lower(topics[0].get<std::string>()) != kTransferTopic)
      continue;
    const auto from = addressTopic(topics[1]);
    const auto to = addressTopic(topics[2]);
    const std::string token = lower(entry.value("address", std::string()));
    const std::string data = entry.value("data", std::string());
    const std::string hash = lower(entry.value("transactionHash", std::string()));
    const auto block = rpcQuantity(entry.value("blockNumber", Json()));
    const auto index = rpcQuantity(entry.value("logIndex", Json()));
    if (!from || !to || !isL1Address(token) || data.size() != 66 || data.substr(0, 2) != "0x" || !isTxHash(hash) ||
        !block || !index)
      continue;
    const auto amount = abiWord(std::string_view(data).substr(2), 128);
    if (!amount) continue;
    out.push_back(TokenTransferLog{hash, token, *from, *to, decimalText(*amount), *block, *index});
  }
  return out;
}

}  // namespace qdx
