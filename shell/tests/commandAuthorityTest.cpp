/*
 * Checks which commands the authority table admits, for which page and in which window. A static
 * table is shared by the tests, and a small helper puts one question to it at a time. The grants
 * are compared in both directions: the table's keys must equal a list kept here, and each listed
 * command is then tried from admitted pages, from other pages and from other windows. The vault
 * commands and the scope of the link opener have narrower rules and tests of their own.
 */
#include "commandAuthority.h"

#include <gtest/gtest.h>

#include <set>

namespace {
using quorlin::config::buildCommandAuthority;
using quorlin::config::CommandAuthority;

// Built on first use with the builder's default port, which is why the cases below speak of 1430.
const CommandAuthority& authority() {
    static const CommandAuthority table = buildCommandAuthority();
    return table;
}

// The window argument fills two fields of the request, so these tests do not cover a request in
// which the two differ.
quorlin::config::Admission admit(std::string_view command, std::string_view url, std::string_view window = "main") {
    return authority().admit({command, window, window, url});
}

// The grants, written out independently of the table's own source.
const std::set<std::string>& expectedCommands() {
    static const std::set<std::string> commands = [] {
        const std::map<std::string, std::string> byPlugin = {
            {"app",
             "bundle_type identifier name register_listener remove_listener supports_multiple_windows "
             "framework_version version"},
            {"deep-link", "get_current"},
            {"event", "emit emit_to listen unlisten"},
            {"image", "from_bytes from_path new rgba size"},
            {"menu",
             "append create_default get insert is_checked is_enabled items new popup prepend remove remove_at "
             "set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
             "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text"},
            {"notification",
             "batch cancel check_permissions create_channel delete_channel get_active get_pending "
             "is_permission_granted list_channels notify permission_state register_action_types "
             "register_listener remove_active request_permission show"},
            {"path", "basename dirname extname is_absolute join normalize resolve resolve_directory"},
            {"process", "restart"},
            {"resources", "close"},
            {"shell", "open"},
            {"tray",
             "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_with_as_template set_menu "
             "set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip set_visible"},
            {"updater", "check download download_and_install install"},
            {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
            {"window",
             "activity_name available_monitors current_monitor cursor_position get_all_windows inner_position "
             "inner_size internal_toggle_maximize is_always_on_top is_closable is_decorated is_enabled "
             "is_focused is_fullscreen is_maximizable is_maximized is_minimizable is_minimized is_resizable "
             "is_visible monitor_from_point outer_position outer_size primary_monitor scale_factor "
             "scene_identifier theme title"},
        };
        std::set<std::string> out;
        for (const auto& [plugin, names] : byPlugin) {
            // Splits the names at spaces and adds the prefix: the entry process with restart
            // becomes plugin:process|restart.
            std::istringstream words(names);
            for (std::string name; words >> name;) out.insert("plugin:" + plugin + "|" + name);
        }
        return out;
    }();
    return commands;
}

// The third address shows that path, query and fragment play no part in the decision.
const char* const kAdmittedPages[] = {"http://quorlin.localhost/", "http://localhost:1430/",
                                      "http://localhost:1430/explorer/blocks/7?tab=logs#top",
                                      "http://localhost:3000/trade/ETH"};
// Near misses of the admitted origins: the loopback address in place of the name, another scheme,
// another port, another host, and no port, which means 80 for http. The last two have no host at
// all.
const char* const kOtherPages[] = {"http://127.0.0.1:1430/",
                                   "https://localhost:1430/",
                                   "http://localhost:1431/",
                                   "http://evil.example:1430/",
                                   "http://localhost/",
                                   "about:blank",
                                   ""};

TEST(CommandAuthority, AdmitsExactlyTheGrantedCommandsFromTheThreeOriginsInWindowMain) {
    std::set<std::string> keys;
    for (const auto& [command, entries] : authority().allowed()) {
        if (command.starts_with("plugin:vault|")) continue;  // narrower, below
        keys.insert(command);
        // Asserted before the entries are indexed. The order is fixed: the host's own pages as
        // local, then the remote ports 1430 and 3000.
        ASSERT_EQ(entries.size(), 3u) << command;
        EXPECT_TRUE(entries[0].local);
        EXPECT_EQ(entries[1].remote->port, 1430);
        EXPECT_EQ(entries[2].remote->port, 3000);
    }
    // Set equality catches a grant too many as well as one that is missing.
    EXPECT_EQ(keys, expectedCommands());
    // Counted separately, so a command added to both the table and the list still fails until this
    // number is changed on purpose.
    ASSERT_EQ(keys.size(), 115u);

    for (const std::string& command : expectedCommands()) {
        for (const char* page : kAdmittedPages) {
            const auto admission = admit(command, page);
            EXPECT_TRUE(admission.admitted) << command << " from " << page;
            // Only the link opener brings a scope record with it; the other commands are admitted
            // without limits on their arguments from here.
            EXPECT_EQ(admission.scopes.size(), command == "plugin:shell|open" ? 1u : 0u) << command;
        }
        const std::string refusal = "Command " + command + " not allowed by ACL";
        for (const char* page : kOtherPages)
            EXPECT_EQ(admit(command, page).refusal, refusal) << command << " from " << page;
        // Window names are compared whole and with their case, so neither Main nor main2 passes
        // for main.
        for (const char* window : {"other", "Main", "main2"})
            EXPECT_EQ(admit(command, "http://localhost:1430/", window).refusal, refusal) << command << " in " << window;
    }
}

// Unknown and ungranted commands get the same form of refusal. Names are matched whole: an empty
// name after the bar, or an extra part as in plugin:shell|open|x, does not fall back to a granted
// command.
TEST(CommandAuthority, RefusesUnknownAndUngrantedCommandsWithTheAclText) {
    for (const char* command : {"plugin:process|exit", "plugin:window|start_dragging", "plugin:nothing|here",
                                "plugin:updater|", "plugin:", "get_settings", "plugin:shell|open|x"})
        for (const char* page : {"http://localhost:1430/", "http://localhost:3000/"})
            EXPECT_EQ(admit(command, page).refusal, "Command " + std::string(command) + " not allowed by ACL")
                << command;
    // A local page reaches the application's own handler with unprefixed commands.
    EXPECT_TRUE(admit("get_settings", "http://quorlin.localhost/").admitted);
    // Being local opens only the unprefixed commands; a plugin command still needs a grant.
    EXPECT_FALSE(admit("plugin:process|exit", "http://quorlin.localhost/").admitted);
}

// These two commands are left out of the three-entry check above, because port 3000 is admitted
// for the other grants but not for them.
TEST(CommandAuthority, VaultKeyCommandsOnlyForThePagesTheHostServes) {
    for (const char* command : {"plugin:vault|get_or_create_key", "plugin:vault|delete_key"}) {
        const std::string refusal = "Command " + std::string(command) + " not allowed by ACL";
        for (const char* page :
             {"http://quorlin.localhost/", "http://localhost:1430/", "http://localhost:1430/trade/ETH?a=1#b"}) {
            const auto admission = admit(command, page);
            EXPECT_TRUE(admission.admitted) << command << " from " << page;
            EXPECT_TRUE(admission.scopes.empty());
        }
        // The development server's port is anybody's.
        EXPECT_EQ(admit(command, "http://localhost:3000/").refusal, refusal);
        for (const char* page : kOtherPages)
            EXPECT_EQ(admit(command, page).refusal, refusal) << command << " from " << page;
        // The right page is not enough by itself; the window has to be main as well.
        EXPECT_EQ(admit(command, "http://localhost:1430/", "other").refusal, refusal);
    }
}

TEST(CommandAuthority, LinkOpenCarriesItsScopeRecord) {
    // The request does not include the address to be opened, so the limits on it come back as data
    // with the admission.
    const auto admission = admit("plugin:shell|open", "http://localhost:1430/");
    ASSERT_EQ(admission.scopes.size(), 1u);
    // Compared as whole JSON, so the order of the two patterns counts as well.
    EXPECT_EQ(admission.scopes[0].allow, nlohmann::json::parse(R"([{"url":"^https?://.+"},{"url":"^mailto:.+"}])"));
    EXPECT_TRUE(admission.scopes[0].deny.empty());
}

}  // namespace
