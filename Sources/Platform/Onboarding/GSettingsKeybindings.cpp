/*
 * Searches the desktop's GSettings for a key bound to Ctrl+Space and answers which kind of
 * shortcut holds it. `GSettingsKeybindings` keeps references to a schema source and a backend; its
 * `holder` lends them to a short-lived Reader, which opens one schema after another and stops at
 * the first hit. Named schemas come first, then the user's custom commands, then the IBus
 * triggers. The smart pointer aliases release GIO objects on each return path, so the early exits
 * need no cleanup of their own.
 */
#include "Platform/Onboarding/GSettingsKeybindings.hpp"

#include "Platform/Onboarding/CtrlSpaceBinding.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {
namespace {

constexpr std::string_view mediaKeysSchema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr std::string_view customKeybindingSchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";

// unique_ptr skips its deleter for a null pointer, so an empty result never reaches the GLib unref
// functions, which do not accept null.
struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, Unref>;

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using Schema = std::unique_ptr<GSettingsSchema, SchemaUnref>;

struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

// The written shortcuts of a string or string-list value; nothing for other types.
std::vector<std::string> bindings(GVariant* value) {
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        return {g_variant_get_string(value, nullptr)};
    }
    std::vector<std::string> result;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        // The returned array is newly allocated but its strings still belong to the variant. They
        // are copied first, then only the array is freed; g_strfreev would free the variant's
        // strings too.
        const gchar** strings = g_variant_get_strv(value, &count);
        result.assign(strings, strings + count);
        g_free(static_cast<gpointer>(strings));
    }
    return result;
}

// Where relocatable settings may live: from '/' to '/', without an empty part.
bool isSettingsPath(std::string_view path) {
    // "/a/b/" passes; "/" fails on its length, "a/b/" on its start and "/a//b/" on the empty part.
    return path.size() > 1 && path.starts_with('/') && path.ends_with('/') && path.find("//") == std::string_view::npos;
}

// The launcher keys count under whichever schema holds them, while "search" counts only under the
// media-keys schema: the same name in the shell's schema would come out as `system`.
ShortcutReservation reservationOfKey(std::string_view schema, std::string_view key) {
    constexpr std::array<std::string_view, 3> launcherKeys = {"toggle-overview", "toggle-application-view",
                                                              "panel-run-dialog"};
    if (std::ranges::find(launcherKeys, key) != launcherKeys.end()) {
        return ShortcutReservation::spotlightSearch;
    }
    if (schema == mediaKeysSchema && key == "search") {
        return ShortcutReservation::spotlightFinder;
    }
    return ShortcutReservation::system;
}

class Reader {
public:
    // Both pointers are borrowed, so a Reader must not outlive the object that holds the
    // references.
    Reader(GSettingsSchemaSource* schemas, GSettingsBackend* backend) : schemas_(schemas), backend_(backend) {}

    // The settings of an installed schema at `path` (its own path when null).
    std::pair<Schema, Settings> open(std::string_view id, const char* path = nullptr) const {
        // The schema is looked up first because g_settings_new would abort the process for one
        // that is not installed. TRUE extends the lookup to the parent sources.
        Schema schema(g_settings_schema_source_lookup(schemas_, std::string(id).c_str(), TRUE));
        if (!schema) {
            return {};
        }
        // A relocatable schema has no path of its own and needs one from the caller; a fixed one
        // must be opened without. A mismatch gives the same empty pair as a schema that is not
        // installed, so callers test only the settings.
        const bool relocatable = g_settings_schema_get_path(schema.get()) == nullptr;
        if (relocatable != (path != nullptr)) {
            return {};
        }
        Settings settings(g_settings_new_full(schema.get(), backend_, path));
        return {std::move(schema), std::move(settings)};
    }

    // The key must exist in the schema, as GIO treats an unknown one as a fatal programming error:
    // callers take it from the schema's own list or check it with g_settings_schema_has_key. The
    // value read falls back to the schema's default, so shortcuts the user never touched count
    // too.
    static bool keyBindsCtrlSpace(GSettings* settings, const char* key) {
        const Variant value(g_settings_get_value(settings, key));
        const auto written = bindings(value.get());
        return std::ranges::any_of(written, [](const std::string& binding) { return bindsCtrlSpace(binding); });
    }

    // Every key of the schema, or only `onlyKey`, in the schema's order.
    std::optional<ShortcutReservation> holder(std::string_view id, const char* onlyKey = nullptr) const {
        const auto [schema, settings] = open(id);
        if (!settings) {
            return std::nullopt;
        }
        // The list is owned here and ends with a null entry. A hit ends the loop through `found`
        // and not by returning, so that g_strfreev still runs.
        gchar** keys = g_settings_schema_list_keys(schema.get());
        std::optional<ShortcutReservation> found;
        for (gchar** key = keys; *key != nullptr && !found; ++key) {
            // An `onlyKey` the schema lacks matches nothing, so it needs no check beforehand.
            if ((onlyKey == nullptr || std::string_view(*key) == onlyKey) && keyBindsCtrlSpace(settings.get(), *key)) {
                found = reservationOfKey(id, *key);
            }
        }
        g_strfreev(keys);
        return found;
    }

    // The user's own commands, each under the path the media-keys settings list.
    std::optional<ShortcutReservation> customHolder() const {
        const auto [schema, settings] = open(mediaKeysSchema);
        if (!settings || !g_settings_schema_has_key(schema.get(), "custom-keybindings")) {
            return std::nullopt;
        }
        const Variant paths(g_settings_get_value(settings.get(), "custom-keybindings"));
        for (const auto& path : bindings(paths.get())) {
            // The paths are stored data and may hold anything. GIO requires a well-formed path, so
            // a malformed entry is skipped and the remaining ones are still read.
            if (!isSettingsPath(path)) {
                continue;
            }
            const auto [custom, customSettings] = open(customKeybindingSchema, path.c_str());
            if (customSettings && g_settings_schema_has_key(custom.get(), "binding") &&
                keyBindsCtrlSpace(customSettings.get(), "binding")) {
                return ShortcutReservation::system;
            }
        }
        return std::nullopt;
    }

private:
    GSettingsSchemaSource* schemas_;
    GSettingsBackend* backend_;
};

} // namespace

// The default source is only lent by GIO, so a reference is taken here, unless it is null because
// no schemas exist. The default backend already comes with a reference for the caller. The
// destructor can therefore release both.
GSettingsKeybindings::GSettingsKeybindings()
    : schemas_(g_settings_schema_source_get_default()), backend_(g_settings_backend_get_default()) {
    if (schemas_ != nullptr) {
        g_settings_schema_source_ref(schemas_);
    }
}

// Takes a reference of its own to each, so the caller keeps and releases its own. Neither may be
// null here.
GSettingsKeybindings::GSettingsKeybindings(GSettingsSchemaSource* schemas, GSettingsBackend* backend)
    : schemas_(g_settings_schema_source_ref(schemas)), backend_(G_SETTINGS_BACKEND(g_object_ref(backend))) {}

GSettingsKeybindings::~GSettingsKeybindings() {
    if (schemas_ != nullptr) {
        g_settings_schema_source_unref(schemas_);
    }
    g_object_unref(backend_);
}

std::optional<ShortcutReservation> GSettingsKeybindings::holder() const {
    if (schemas_ == nullptr) { // no schema installed at all
        return std::nullopt;
    }
    const Reader reader(schemas_, backend_);
    // The order decides when several schemas bind Ctrl+Space: the first one listed wins. `data()`
    // can serve as a C string because the view spans a whole literal.
    for (const auto* schema : {"org.gnome.desktop.wm.keybindings", "org.gnome.shell.keybindings",
                               "org.gnome.mutter.keybindings", mediaKeysSchema.data()}) {
        if (const auto found = reader.holder(schema)) {
            return found;
        }
    }
    if (const auto found = reader.customHolder()) {
        return found;
    }
    // Only "triggers" is read from this schema; a hit on it comes out as `system`.
    return reader.holder("org.freedesktop.ibus.general.hotkey", "triggers");
}

} // namespace kestrovane
