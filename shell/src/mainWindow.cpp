/*
 * Builds a GTK window around a WebKit view and points it at the loopback server. The web context
 * comes first, with its storage folders and the handler that feeds the web process; the view is
 * then made from that context, and the attach callback runs before the first load. Admitted
 * origins and page scripts reach the web process as one GVariant, handed over when WebKit is about
 * to start it. Failure comes back as text, and an empty optional means the load has been started
 * and the window shown.
 */
#include "mainWindow.h"

#include "bridgeCall.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace quorlin {
namespace {

constexpr int kInnerWidth = 1440;
constexpr int kInnerHeight = 900;
constexpr int kMinWidth = 1024;
constexpr int kMinHeight = 640;

// Pages may ask for new windows; the host has exactly one.
GtkWidget* refuseNewWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void setDefaultIcon(const config::WindowIcon& icon) {
    // The pixbuf wraps the icon's bytes without copying them, and no destroy function is given, so
    // the array must outlive every use of the default icon. Rows are tightly packed at four bytes
    // a pixel: an icon 32 pixels wide has a stride of 128.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height,
                                                 icon.width * 4, nullptr, nullptr);
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
}

// The web process side of the bridge: a module beside the program.
std::string webExtensionDirectory() {
    // If the link cannot be read this is null, and the folder becomes ".", so the modules are then
    // looked for under the working directory. g_free accepts the null.
    gchar* program = g_file_read_link("/proc/self/exe", nullptr);
    gchar* folder = g_path_get_dirname(program ? program : ".");
    gchar* extensions = g_build_filename(folder, "web-extensions", nullptr);
    std::string path = extensions;
    g_free(extensions);
    g_free(folder);
    g_free(program);
    return path;
}

// What the web process gets: the admitted origins and the page scripts.
struct WebProcessSetup {
    std::string directory;
    std::vector<std::string> origins;
    std::vector<std::string> scripts;
};

// Runs on "initialize-web-extensions", the point at which WebKit still accepts a directory and
// start data for a new web process. g_variant_new consumes both builders, so neither is cleared
// here. Naming the type "as" up front lets an empty list still form a valid array.
void initialiseWebProcess(WebKitWebContext* web, gpointer data) {
    const auto* setup = static_cast<const WebProcessSetup*>(data);
    GVariantBuilder origins, scripts;
    g_variant_builder_init(&origins, G_VARIANT_TYPE("as"));
    for (const std::string& origin : setup->origins) g_variant_builder_add(&origins, "s", origin.c_str());
    g_variant_builder_init(&scripts, G_VARIANT_TYPE("as"));
    for (const std::string& script : setup->scripts) g_variant_builder_add(&scripts, "s", script.c_str());
    webkit_web_context_set_web_extensions_directory(web, setup->directory.c_str());
    webkit_web_context_set_web_extensions_initialization_user_data(web, g_variant_new("(asas)", &origins, &scripts));
}

// Stored state of the front end lives in a folder named after the
// application identifier, per user.
WebKitWebContext* webContextFor(const config::AppContext& context, const MainWindowSettings& settings) {
    gchar* data = g_build_filename(g_get_user_data_dir(), context.config.identifier.c_str(), nullptr);
    gchar* cache = g_build_filename(g_get_user_cache_dir(), context.config.identifier.c_str(), nullptr);
    WebKitWebsiteDataManager* manager =
        webkit_website_data_manager_new("base-data-directory", data, "base-cache-directory", cache, nullptr);
    g_free(data);
    g_free(cache);
    WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    // The setup holds its own copies, since the signal can fire after the caller's settings are
    // gone. The closure owns it and deletes it when the handler is disconnected or the context is
    // finalised.
    auto* setup = new WebProcessSetup{webExtensionDirectory(), bridgedOrigins(context.authority), settings.pageScripts};
    g_signal_connect_data(
        web, "initialize-web-extensions", G_CALLBACK(initialiseWebProcess), setup,
        [](gpointer data, GClosure*) { delete static_cast<WebProcessSetup*>(data); }, GConnectFlags{});
    return web;
}

}  // namespace

std::optional<std::string> setup_main_window(const config::AppContext& context, const MainWindowSettings& settings) {
    const std::string url = "http://localhost:" + std::to_string(settings.port) + settings.startPath;

    setDefaultIcon(context.defaultWindowIcon);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!window) return "the main window could not be created";
    gtk_widget_set_name(window, "main");
    gtk_window_set_role(GTK_WINDOW(window), "main");
    gtk_window_set_title(GTK_WINDOW(window), "Quorlin");
    gtk_window_set_default_size(GTK_WINDOW(window), kInnerWidth, kInnerHeight);
    GdkGeometry geometry{};
    geometry.min_width = kMinWidth;
    geometry.min_height = kMinHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &geometry, GDK_HINT_MIN_SIZE);

    WebKitWebContext* web = webContextFor(context, settings);
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, nullptr));
    // The view holds its own reference to the context, so this one can go.
    g_object_unref(web);
    if (!view) {
        // The "destroy" handler is not connected yet, so this does not call gtk_main_quit.
        gtk_widget_destroy(window);
        return "the web view could not be created";
    }
    // The page redraws small parts many times a second; composited in software (no GPU, a
    // virtual display) every redraw recomposites the whole window and keeps a core busy.
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (settings.attach) settings.attach(WEBKIT_WEB_VIEW(view));
    g_signal_connect(view, "create", G_CALLBACK(refuseNewWindow), nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
    gtk_widget_show_all(window);
    return std::nullopt;
}

}  // namespace quorlin
