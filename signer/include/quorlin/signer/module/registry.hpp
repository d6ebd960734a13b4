// The signing clients of the accounts the page works with, by account index. Entries
// are added or replaced, never removed, for the page's lifetime.
#pragma once

#include <cstdint>
#include <map>

#include "quorlin/signer/keys/client.hpp"

namespace quorlin::module {

class ClientRegistry {
 public:
  const keys::QuorlinClient* Find(std::int64_t accountIndex) const {
    auto it = clients_.find(accountIndex);
    return it == clients_.end() ? nullptr : &it->second;
  }
  void Put(std::int64_t accountIndex, keys::QuorlinClient client) {
    clients_.insert_or_assign(accountIndex, std::move(client));
  }

 private:
  std::map<std::int64_t, keys::QuorlinClient> clients_;
};

}  // namespace quorlin::module
