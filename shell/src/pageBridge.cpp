/*
 * Receives calls that page scripts send through the web process and routes them to plugin
 * commands. A call passes the key and origin judgement first, then the prefix check and argument
 * parsing, and only then reaches the router; replies and scripts for the page go back through
 * onMainThread, so plugins may answer from other threads. One Bridge, allocated on attachment and
 * never freed, is shared by the signal handler and the script callbacks given to plugins.
 */
#include "pageBridge.h"

#include "bridgeCall.h"
#include "pageScripts.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace quorlin {
namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

// The context and the router are borrowed, so both must outlive the bridge.
struct Bridge {
    WebKitWebView* view;
    const config::AppContext* context;
    const CommandRouter* router;
    std::string key;
    std::vector<std::string> origins;  // of the pages that get the bridge
    // Calls with a wrong key get no answer at all; they are kept
    // unanswered so the page's promise never settles.
    std::vector<WebKitUserMessage*> unanswered;
};

// Channel messages and events go only to a page that has the bridge.
void evaluate(WebKitWebView* view, const std::vector<std::string>& origins, const std::string& script) {
    // The address is read when the script is about to run, not when it was queued, so a script
    // meant for an earlier page is dropped if the view has since moved to an origin outside the
    // list. A view with no address gets nothing.
    const char* uri = webkit_web_view_get_uri(view);
    const auto origin = uri ? config::originOf(uri) : std::nullopt;
    if (!origin || std::find(origins.begin(), origins.end(), originText(*origin)) == origins.end()) return;
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// An answer goes back on the main thread, exactly once.
Respond replyTo(WebKitUserMessage* message) {
    // The extra reference keeps the message alive after the signal handler returns, so a command
    // can answer later. Copies of the returned function share it, and the last one to go releases
    // it.
    auto pending = std::shared_ptr<WebKitUserMessage>(WEBKIT_USER_MESSAGE(g_object_ref(message)), g_object_unref);
    return [pending](CommandAnswer answer) {
        onMainThread([pending, answer = std::move(answer)] {
            // Success travels as JSON text and failure as the bare error text. Invalid UTF-8 in a
            // value is replaced, where the default handler would throw inside a GLib callback.
            const std::string text =
                answer.ok ? answer.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : answer.error;
            GVariant* parameters = g_variant_new("(bs)", answer.ok ? TRUE : FALSE, text.c_str());
            webkit_user_message_send_reply(pending.get(), webkit_user_message_new(kAnswerMessage.data(), parameters));
        });
    };
}

gboolean onMessage(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
    auto* bridge = static_cast<Bridge*>(data);
    // FALSE leaves a message of another name to other handlers; TRUE, below, claims it.
    if (webkit_user_message_get_name(message) != kCallMessage) return FALSE;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    const char *origin = "", *key = "", *command = "", *argsText = "";
    // The "&s" formats borrow text from the message's parameters, so these pointers are good only
    // while the message lives. Parameters of another type leave all four texts empty.
    if (parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssss)")))
        g_variant_get(parameters, "(&s&s&s&s)", &origin, &key, &command, &argsText);

    // The origin is the sending frame's, as the web process read it.
    CallVerdict verdict = judgeCall(bridge->context->authority, bridge->key, {origin, key, command});
    if (verdict.kind == CallVerdict::Kind::Drop) {
        // The keys are not written out: the expected one is this process's secret.
        std::fprintf(stderr, "page bridge: dropped a call with a wrong call key (%zu characters, expected %zu)\n",
                     std::strlen(key), bridge->key.size());
        bridge->unanswered.push_back(WEBKIT_USER_MESSAGE(g_object_ref(message)));
        return TRUE;
    }
    const Respond respond = replyTo(message);
    const std::string commandText = command;
    if (verdict.kind == CallVerdict::Kind::Refuse) {
        respond(CommandAnswer::failure(verdict.refusal));
        return TRUE;
    }
    if (!commandText.starts_with(kPluginPrefix)) {
        // The program registers no commands of its own.
        respond(CommandAnswer::failure("Command " + commandText + " not found"));
        return TRUE;
    }
    nlohmann::json args;
    try {
        args = nlohmann::json::parse(argsText);
    } catch (const nlohmann::json::exception&) {
        respond(CommandAnswer::failure("invalid arguments for " + commandText));
        return TRUE;
    }
    // "plugin:shell|open" leaves "shell|open", which splits at 5 into plugin "shell" and name
    // "open". Without a bar the whole rest is the plugin and the name is empty.
    const std::string rest = commandText.substr(kPluginPrefix.size());
    const auto bar = rest.find('|');
    const std::string plugin = rest.substr(0, bar);
    const std::string name = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
    const bool known = bridge->context->authority.allowed().contains(commandText);

    // The callback may outlive this handler, so it captures the bridge pointer, which stays valid,
    // and none of the borrowed texts.
    CommandCall call{
        std::move(args), std::move(verdict.scopes), [bridge](std::string script) {
            onMainThread([bridge, script = std::move(script)] { evaluate(bridge->view, bridge->origins, script); });
        }};
    bridge->router->dispatch(plugin, name, known, std::move(call), respond);
    return TRUE;
}

}  // namespace

std::string newCallKey() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits for each of the 24 bytes, plus the terminating NUL: 49 characters, giving a
    // key of 48.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

void onMainThread(std::function<void()> task) {
    auto* boxed = new std::function<void()>(std::move(task));
    // A null context means the default one. When the calling thread already owns it, the task runs
    // before this call returns; otherwise it is queued. Either way it runs once, and the boxed
    // copy is deleted afterwards.
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void attachPageBridge(WebKitWebView* view, const config::AppContext& context, const CommandRouter& router,
                      std::string callKey) {
    auto* bridge = new Bridge{view, &context, &router, std::move(callKey), bridgedOrigins(context.authority), {}};
    // This reference is never released: scripts queued by plugins use the view through the bridge,
    // even after the window is destroyed.
    g_object_ref(view);
    g_signal_connect(view, "user-message-received", G_CALLBACK(onMessage), bridge);
}

}  // namespace quorlin
