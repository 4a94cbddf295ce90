/*
 * Finds who holds Ctrl+Space in the settings of GNOME and IBus, and writes the launcher's own
 * custom keybinding. Reader opens a schema after checking that it is installed, because GIO aborts
 * the process on a missing schema or key; the searches then go through schemas in a fixed order
 * and stop at the first match. Binding the launcher needs GNOME's schemas, then no other holder,
 * then a difference from what is stored, before it writes anything.
 */
#include "Platform/HotKeys/DesktopShortcuts/GSettingsKeybindings.hpp"

#include "OnboardingFeature/CtrlSpaceBinding.hpp"
#include "Platform/HotKeys/DesktopShortcuts/GioHandles.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {
namespace {

constexpr std::string_view mediaKeysSchema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr std::string_view customKeybindingSchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";

using GioHandles::Schema;
using GioHandles::Settings;
using GioHandles::Variant;

// The written shortcuts of a string or string-list value; nothing for other types.
std::vector<std::string> bindings(GVariant* value) {
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        return {g_variant_get_string(value, nullptr)};
    }
    std::vector<std::string> result;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        // This call allocates the array but not the strings, which stay inside `value`. They are
        // copied into the result first, then the array alone is freed.
        const gchar** strings = g_variant_get_strv(value, &count);
        result.assign(strings, strings + count);
        g_free(static_cast<gpointer>(strings));
    }
    return result;
}

// Where relocatable settings may live: from '/' to '/', without an empty part.
bool isSettingsPath(std::string_view path) {
    // "/a/b/" passes; "/", "a/b/" and "/a//b/" do not. The paths come from a user's settings, and
    // GIO treats a malformed one as a programming error.
    return path.size() > 1 && path.starts_with('/') && path.ends_with('/') && path.find("//") == std::string_view::npos;
}

// The three launcher keys count in whichever schema they appear, while "search" means file search
// in the media-keys schema alone and is an ordinary system shortcut elsewhere.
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

// Borrows the schema source and backend without taking references, so it must not outlive the
// GSettingsKeybindings that made it.
class Reader {
public:
    Reader(GSettingsSchemaSource* schemas, GSettingsBackend* backend) : schemas_(schemas), backend_(backend) {}

    // The settings of an installed schema at `path` (its own path when null).
    std::pair<Schema, Settings> open(std::string_view id, const char* path = nullptr) const {
        // TRUE also searches the parent sources, so a schema found in a system-wide folder counts
        // as installed.
        Schema schema(g_settings_schema_source_lookup(schemas_, std::string(id).c_str(), TRUE));
        if (!schema) {
            return {};
        }
        const bool relocatable = g_settings_schema_get_path(schema.get()) == nullptr;
        // A schema with a fixed path must be opened without one, and a relocatable schema needs
        // one. A mismatch would make g_settings_new_full abort, so it yields empty handles like a
        // missing schema.
        if (relocatable != (path != nullptr)) {
            return {};
        }
        Settings settings(g_settings_new_full(schema.get(), backend_, path));
        return {std::move(schema), std::move(settings)};
    }

    static bool keyBindsCtrlSpace(GSettings* settings, const char* key) {
        // Reads the value in effect, so a schema default that the user never touched counts as a
        // binding too.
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
        gchar** keys = g_settings_schema_list_keys(schema.get());
        std::optional<ShortcutReservation> found;
        for (gchar** key = keys; *key != nullptr && !found; ++key) {
            // Taking the names from the schema's own list means an `onlyKey` that this version of
            // the schema lacks is passed over instead of aborting in the read.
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
            // Our own entry is skipped: otherwise a launcher already bound to Ctrl+Space would be
            // reported as another shortcut holding it, and bindLauncher could never reach its
            // unchanged or updated outcome.
            if (!isSettingsPath(path) || path == GSettingsKeybindings::launcherBindingPath) {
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

std::string stringValue(GSettings* settings, const char* key) {
    gchar* value = g_settings_get_string(settings, key);
    std::string result(value);
    g_free(value);
    return result;
}

// GNOME's settings daemon splits a shortcut's command as a shell would (without running
// one), so the program path is quoted the same way.
std::string quotedCommand(const std::string& program) {
    gchar* quoted = g_shell_quote(program.c_str());
    std::string result(quoted);
    g_free(quoted);
    return result;
}

// The media-keys settings and ours at our path; both empty where GNOME's schemas are missing.
struct LauncherBindingSettings {
    Settings list;
    Settings ours;

    // Handles are moved in together or not at all, so checking `list` is enough to know that
    // `ours` and the keys used below exist.
    explicit LauncherBindingSettings(const Reader& reader) {
        auto [listSchema, listSettings] = reader.open(mediaKeysSchema);
        auto [schema, settings] = reader.open(customKeybindingSchema, GSettingsKeybindings::launcherBindingPath.data());
        const bool complete =
            listSettings && settings && g_settings_schema_has_key(listSchema.get(), "custom-keybindings") &&
            std::ranges::all_of(std::array{"name", "command", "binding"},
                                [&](const char* key) { return g_settings_schema_has_key(schema.get(), key) != FALSE; });
        if (complete) {
            list = std::move(listSettings);
            ours = std::move(settings);
        }
    }

    [[nodiscard]] std::vector<std::string> listedPaths() const {
        const Variant paths(g_settings_get_value(list.get(), "custom-keybindings"));
        return bindings(paths.get());
    }
    // Needs a non-null `list`. Values stored at our path do not make a keybinding of GNOME's until
    // the path is in this list.
    [[nodiscard]] bool isListed() const {
        const auto paths = listedPaths();
        return std::ranges::find(paths, GSettingsKeybindings::launcherBindingPath) != paths.end();
    }
};

} // namespace

// The default schema source is borrowed and may be null, so it gets a reference of its own here;
// the default backend already comes with one. The destructor gives back both.
GSettingsKeybindings::GSettingsKeybindings()
    : schemas_(g_settings_schema_source_get_default()), backend_(g_settings_backend_get_default()) {
    if (schemas_ != nullptr) {
        g_settings_schema_source_ref(schemas_);
    }
}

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
    // The order decides the answer when several settings name Ctrl+Space: window manager, shell,
    // mutter and media keys come first, then the custom commands, and IBus last.
    for (const auto* schema : {"org.gnome.desktop.wm.keybindings", "org.gnome.shell.keybindings",
                               "org.gnome.mutter.keybindings", mediaKeysSchema.data()}) {
        if (const auto found = reader.holder(schema)) {
            return found;
        }
    }
    if (const auto found = reader.customHolder()) {
        return found;
    }
    // Limited to "triggers", so IBus's other hotkeys in this schema do not count.
    return reader.holder("org.freedesktop.ibus.general.hotkey", "triggers");
}

bool GSettingsKeybindings::hasLauncherBinding(const std::string& program) const {
    if (schemas_ == nullptr) {
        return false;
    }
    const LauncherBindingSettings settings(Reader(schemas_, backend_));
    // `list` is tested first because the other checks use both handles. The command is compared as
    // quoted text, so a program that has moved to another path no longer matches and is written
    // again.
    return settings.list && settings.isListed() && bindsCtrlSpace(stringValue(settings.ours.get(), "binding")) &&
           stringValue(settings.ours.get(), "command") == quotedCommand(program);
}

GSettingsKeybindings::LauncherBindingResult GSettingsKeybindings::bindLauncher(const std::string& program) const {
    if (schemas_ == nullptr) {
        return {LauncherBindingResult::Outcome::unsupported};
    }
    const LauncherBindingSettings settings(Reader(schemas_, backend_));
    if (!settings.list) {
        return {LauncherBindingResult::Outcome::unsupported};
    }
    // Tested before the unchanged case: even a complete launcher binding reports heldElsewhere
    // while another shortcut has the same keys.
    if (const auto found = holder()) {
        return {LauncherBindingResult::Outcome::heldElsewhere, *found};
    }
    if (hasLauncherBinding(program)) {
        return {LauncherBindingResult::Outcome::unchanged};
    }
    // Tells a repaired entry from a new one: listed with an old command gives updated, not listed
    // gives added.
    const bool wasListed = settings.isListed();
    GSettings* ours = settings.ours.get();
    // The entry is filled in before its path is listed, so a listener that reacts to the new path
    // finds the name, command and keys there.
    g_settings_set_string(ours, "name", "Kestrovane");
    g_settings_set_string(ours, "command", quotedCommand(program).c_str());
    g_settings_set_string(ours, "binding", "<Control>space");
    if (!wasListed) {
        // The present paths are read back and kept, because setting the key replaces the whole
        // list and would drop the user's other shortcuts.
        auto paths = settings.listedPaths();
        paths.emplace_back(launcherBindingPath);
        std::vector<const gchar*> values;
        // The pointers borrow from `paths`, which must stay unchanged until the list is written;
        // the null added below marks the array's end.
        for (const auto& path : paths) {
            values.push_back(path.c_str());
        }
        values.push_back(nullptr);
        g_settings_set_strv(settings.list.get(), "custom-keybindings", values.data());
    }
    // GSettings writes are asynchronous; this waits for those pending on the default backend, so
    // they are not lost if the process exits soon after.
    g_settings_sync();
    return {wasListed ? LauncherBindingResult::Outcome::updated : LauncherBindingResult::Outcome::added};
}

} // namespace kestrovane
