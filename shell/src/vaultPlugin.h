#pragma once
#include "plugin.h"

#include <string>

namespace quorlin {

// The key that seals the page's stored API-key seeds, kept in the desktop's
// secret store (Secret Service) so that nothing in the web profile opens
// them. `get_or_create_key` answers the 32 key bytes in base64, making and
// storing them on first use; `delete_key` drops them. Where no secret store
// answers, both fail and the page keeps its keys for the session only.
class VaultPlugin : public Plugin {
public:
    VaultPlugin() : Plugin("vault") {}
    void initialise(const config::AppContext& context) override { app_ = context.config.identifier; }
    void registerCommands(CommandRouter& router) override;

private:
    std::string app_;
};

}  // namespace quorlin
