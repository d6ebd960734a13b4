#include "mainWindow.h"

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
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height,
                                                 icon.width * 4, nullptr, nullptr);
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
}

// Stored state of the front end lives in a folder named after the
// application identifier, per user.
WebKitWebContext* webContextFor(const config::AppContext& context) {
    gchar* data = g_build_filename(g_get_user_data_dir(), context.config.identifier.c_str(), nullptr);
    gchar* cache = g_build_filename(g_get_user_cache_dir(), context.config.identifier.c_str(), nullptr);
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new("base-data-directory", data,
                                                                         "base-cache-directory", cache, nullptr);
    g_free(data);
    g_free(cache);
    WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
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

    WebKitUserContentManager* scripts = webkit_user_content_manager_new();
    for (const std::string& source : settings.pageScripts) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(scripts, script);
        webkit_user_script_unref(script);
    }
    WebKitWebContext* web = webContextFor(context);
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager",
                                              scripts, nullptr));
    g_object_unref(web);
    if (!view) {
        g_object_unref(scripts);
        gtk_widget_destroy(window);
        return "the web view could not be created";
    }
    if (settings.attach) settings.attach(WEBKIT_WEB_VIEW(view), scripts);
    g_object_unref(scripts);
    g_signal_connect(view, "create", G_CALLBACK(refuseNewWindow), nullptr);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
    gtk_widget_show_all(window);
    return std::nullopt;
}

}  // namespace quorlin
