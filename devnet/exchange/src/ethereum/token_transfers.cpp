/*
 * Picks ERC-20 transfers out of a log query's result and turns them into plain records. Entries
 * that fail a check are skipped one by one, so a bad one does not cost the rest.
 */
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
  // Skips "0x" and the 24 padding digits, leaving the last 40 of 66 characters.
  std::string address = "0x" + t.substr(26);
  if (!isL1Address(address)) return std::nullopt;
  return address;
}

}  // namespace

std::vector<TokenTransferLog> parseTransferLogs(const Json& result) {
  std::vector<TokenTransferLog> out;
  if (!result.is_array()) return out;
  for (const Json& entry : result) {
    const auto log = readLog(entry, kTransferTopic);
    // Topic 0 is the event's signature; the sender and receiver follow as topics 1 and 2.
    if (!log || log->topics.size() != 3) continue;
    const auto from = addressTopic(log->topics[1]);
    const auto to = addressTopic(log->topics[2]);
    // The data must be exactly "0x" and one 64-digit word, the amount.
    if (!from || !to || !isL1Address(log->address) || log->data.size() != 66) continue;
    const auto amount = abiWord(std::string_view(log->data).substr(2), 128);
    if (!amount) continue;
    out.push_back(
        TokenTransferLog{log->tx_hash, log->address, *from, *to, decimalText(*amount), log->block, log->log_index});
  }
  return out;
}

}  // namespace qdx
