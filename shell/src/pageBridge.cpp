#include "pageBridge.h"

#include "pageScripts.h"

#include <sodium.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace quorlin {
namespace {

constexpr std::string_view kWindowLabel = "main";
constexpr std::string_view kPluginPrefix = "plugin:";

struct Bridge {
    WebKitWebView* view;
    const config::AppContext* context;
    const CommandRouter* router;
    std::string key;
    // Calls with a wrong key get no answer at all; their replies are kept
    // unanswered so the page's promise never settles.
    std::vector<WebKitScriptMessageReply*> unanswered;
};

std::string property(JSCValue* object, const char* name) {
    JSCValue* value = jsc_value_object_get_property(object, name);
    std::string text;
    if (value && jsc_value_is_string(value)) {
        char* raw = jsc_value_to_string(value);
        text = raw;
        g_free(raw);
    }
    if (value) g_object_unref(value);
    return text;
}

void evaluate(WebKitWebView* view, const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// An answer goes back on the main thread, exactly once.
Respond replyTo(WebKitScriptMessageReply* reply, JSCContext* js) {
    webkit_script_message_reply_ref(reply);
    g_object_ref(js);
    struct Pending {
        WebKitScriptMessageReply* reply;
        JSCContext* js;
        Pending(WebKitScriptMessageReply* r, JSCContext* j) : reply(r), js(j) {}
        Pending(const Pending&) = delete;
        ~Pending() {
            webkit_script_message_reply_unref(reply);
            g_object_unref(js);
        }
    };
    auto pending = std::make_shared<Pending>(reply, js);
    return [pending](CommandAnswer answer) {
        onMainThread([pending, answer = std::move(answer)] {
            if (answer.ok) {
                const std::string text =
                    answer.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                JSCValue* value = jsc_value_new_string(pending->js, text.c_str());
                webkit_script_message_reply_return_value(pending->reply, value);
                g_object_unref(value);
            } else {
                webkit_script_message_reply_return_error_message(pending->reply, answer.error.c_str());
            }
        });
    };
}

gboolean onCall(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
    auto* bridge = static_cast<Bridge*>(data);
    if (!jsc_value_is_object(message)) {
        webkit_script_message_reply_ref(reply);
        bridge->unanswered.push_back(reply);
        return TRUE;
    }
    const std::string key = property(message, "key");
    if (key != bridge->key) {
        // The keys are not written out: the expected one is this process's secret.
        std::fprintf(stderr, "page bridge: dropped a call with a wrong call key (%zu characters, expected %zu)\n",
                     key.size(), bridge->key.size());
        webkit_script_message_reply_ref(reply);
        bridge->unanswered.push_back(reply);
        return TRUE;
    }
    const std::string command = property(message, "cmd");
    const Respond respond = replyTo(reply, jsc_value_get_context(message));
    const char* uri = webkit_web_view_get_uri(bridge->view);
    const std::string pageUrl = uri ? uri : "";

    const config::Admission admission =
        bridge->context->authority.admit({command, kWindowLabel, kWindowLabel, pageUrl});
    if (!admission.admitted) {
        respond(CommandAnswer::failure(admission.refusal));
        return TRUE;
    }
    if (!command.starts_with(kPluginPrefix)) {
        // The program registers no commands of its own.
        respond(CommandAnswer::failure("Command " + command + " not found"));
        return TRUE;
    }
    nlohmann::json args;
    try {
        args = nlohmann::json::parse(property(message, "args"));
    } catch (const nlohmann::json::exception&) {
        respond(CommandAnswer::failure("invalid arguments for " + command));
        return TRUE;
    }
    const std::string rest = command.substr(kPluginPrefix.size());
    const auto bar = rest.find('|');
    const std::string plugin = rest.substr(0, bar);
    const std::string name = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
    const bool known = bridge->context->authority.allowed().contains(command);

    WebKitWebView* view = bridge->view;
    CommandCall call{std::move(args), admission.scopes, [view](std::string script) {
                         onMainThread([view, script = std::move(script)] { evaluate(view, script); });
                     }};
    bridge->router->dispatch(plugin, name, known, std::move(call), respond);
    return TRUE;
}

}  // namespace

std::string newCallKey() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

void onMainThread(std::function<void()> task) {
    auto* boxed = new std::function<void()>(std::move(task));
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void attachPageBridge(WebKitWebView* view, WebKitUserContentManager* manager, const config::AppContext& context,
                      const CommandRouter& router, std::string callKey) {
    auto* bridge = new Bridge{view, &context, &router, std::move(callKey), {}};
    g_object_ref(view);
    const std::string signal = "script-message-with-reply-received::" + std::string(kBridgeHandler);
    g_signal_connect(manager, signal.c_str(), G_CALLBACK(onCall), bridge);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandler.data(), nullptr);
}

}  // namespace quorlin
