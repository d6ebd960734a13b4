// Runs inside the web process. Gives the page bridge and the page scripts
// to the top document of pages whose origin the host admits, and forwards
// each bridge call to the host together with the origin of the frame that
// sent it, as WebKit knows it; the page cannot set that origin itself.
#include "pageScripts.h"

#include <webkit2/webkit-web-extension.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using quorlin::kBridgeSender;
using quorlin::kCallMessage;

struct Settings {
    std::vector<std::string> origins;  // scheme://host:port
    std::vector<std::string> scripts;  // the bridge first
};

WebKitWebExtension* gExtension = nullptr;
Settings* gSettings = nullptr;

// scheme://host:port of the address WebKit gives for a frame; empty for
// an address without a host (about:, data:, blob: and the like).
std::string frameOrigin(WebKitFrame* frame) {
    const char* uri = webkit_frame_get_uri(frame);
    GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
    if (!parsed) return {};
    std::string text;
    const char* scheme = g_uri_get_scheme(parsed);
    const char* host = g_uri_get_host(parsed);
    int port = g_uri_get_port(parsed);
    if (port < 0) port = std::string_view(scheme) == "https" ? 443 : std::string_view(scheme) == "http" ? 80 : -1;
    if (host && *host && port > 0) {
        gchar* lowerHost = g_ascii_strdown(host, -1);
        text = std::string(scheme) + "://" + lowerHost + ":" + std::to_string(port);
        g_free(lowerHost);
    }
    g_uri_unref(parsed);
    return text;
}

struct Sender {
    guint64 pageId;
    std::string origin;
};

struct Pending {
    JSCValue* resolve;
    JSCValue* reject;
};

void settle(Pending* pending, bool ok, const char* text) {
    JSCValue* result =
        jsc_value_function_call(ok ? pending->resolve : pending->reject, G_TYPE_STRING, text, G_TYPE_NONE);
    if (result) g_object_unref(result);
    g_object_unref(pending->resolve);
    g_object_unref(pending->reject);
    delete pending;
}

void onAnswer(GObject* page, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    GError* error = nullptr;
    WebKitUserMessage* answer = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, &error);
    if (!answer) {
        settle(pending, false, error ? error->message : "the host did not answer");
        if (error) g_error_free(error);
        return;
    }
    GVariant* parameters = webkit_user_message_get_parameters(answer);
    gboolean ok = FALSE;
    const char* text = "";
    if (parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(bs)")))
        g_variant_get(parameters, "(b&s)", &ok, &text);
    settle(pending, ok, text);
    g_object_unref(answer);
}

// send(key, cmd, args, resolve, reject), called by the bridge script only.
void onSend(const char* key, const char* command, const char* args, JSCValue* resolve, JSCValue* reject,
            gpointer data) {
    const auto* sender = static_cast<const Sender*>(data);
    auto* pending = new Pending{JSC_VALUE(g_object_ref(resolve)), JSC_VALUE(g_object_ref(reject))};
    WebKitWebPage* page = webkit_web_extension_get_page(gExtension, sender->pageId);
    if (!page) return settle(pending, false, "the page is gone");
    GVariant* call =
        g_variant_new("(ssss)", sender->origin.c_str(), key ? key : "", command ? command : "", args ? args : "{}");
    WebKitUserMessage* message = webkit_user_message_new(kCallMessage.data(), call);
    webkit_web_page_send_message_to_view(page, message, nullptr, onAnswer, pending);
}

void onWindowObjectCleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    // Frames inside a page get nothing, as before.
    if (!webkit_frame_is_main_frame(frame)) return;
    const std::string origin = frameOrigin(frame);
    if (origin.empty() ||
        std::find(gSettings->origins.begin(), gSettings->origins.end(), origin) == gSettings->origins.end())
        return;
    JSCContext* js = webkit_frame_get_js_context(frame);
    JSCValue* send = jsc_value_new_function(
        js, nullptr, G_CALLBACK(onSend), new Sender{webkit_web_page_get_id(page), origin},
        [](gpointer data) { delete static_cast<Sender*>(data); }, G_TYPE_NONE, 5, G_TYPE_STRING, G_TYPE_STRING,
        G_TYPE_STRING, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
    JSCValue* global = jsc_context_get_global_object(js);
    jsc_value_object_define_property_data(global, kBridgeSender.data(), JSC_VALUE_PROPERTY_CONFIGURABLE, send);
    for (const std::string& script : gSettings->scripts) {
        JSCValue* result = jsc_context_evaluate(js, script.c_str(), static_cast<gssize>(script.size()));
        if (result) g_object_unref(result);
        jsc_context_clear_exception(js);
    }
    // Gone already if the bridge took it; never left for the page.
    jsc_value_object_delete_property(global, kBridgeSender.data());
    g_object_unref(global);
    g_object_unref(send);
    g_object_unref(js);
}

std::vector<std::string> strings(GVariant* array) {
    std::vector<std::string> out;
    GVariantIter iter;
    g_variant_iter_init(&iter, array);
    const char* text = nullptr;
    while (g_variant_iter_next(&iter, "&s", &text)) out.emplace_back(text);
    return out;
}

}  // namespace

// Initialisation data from the host: (admitted origins, page scripts).
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               const GVariant* data) {
    auto* settings = const_cast<GVariant*>(data);
    if (!settings || !g_variant_is_of_type(settings, G_VARIANT_TYPE("(asas)"))) return;
    GVariant* origins = g_variant_get_child_value(settings, 0);
    GVariant* scripts = g_variant_get_child_value(settings, 1);
    gExtension = extension;
    gSettings = new Settings{strings(origins), strings(scripts)};
    g_variant_unref(origins);
    g_variant_unref(scripts);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(onWindowObjectCleared),
                     nullptr);
}
