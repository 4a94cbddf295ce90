/*
 * Checks how the holder of Ctrl+Space is found and how the launcher's own GNOME binding is
 * written. The tests move from parsing binding text and the fcitx5 and KDE files, through the
 * order in which the lookup asks its sources, to GSettings and a real X server. The GSettings
 * tests work on a memory backend, so what they write stays out of the user's settings. Tests that
 * depend on installed GNOME schemas or on a display skip themselves when these are absent.
 */
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "OnboardingFeature/CtrlSpaceBinding.hpp"
#include "Platform/HotKeys/DesktopShortcuts/GSettingsKeybindings.hpp"
#include "Platform/HotKeys/DesktopShortcuts/GioHandles.hpp"
#include "Platform/HotKeys/DesktopShortcuts/KeybindingFiles.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Platform/Setup/Onboarding/X11ShortcutProbe.hpp"
#include "Support/PostedTaskQueue.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <cstdlib>

using namespace kestrovane;
using Reservation = ShortcutReservation;
using kestrovane::test::TemporaryDirectory;
using kestrovane::test::writeFile;

namespace {

TEST(CtrlSpaceBindingTests, OnlyCtrlAloneWithSpaceMatches) {
    // Both the bracketed and the plus-separated spelling are accepted, whatever the case of the
    // key and with spaces around the text. An extra modifier, a missing one or an unclosed bracket
    // makes it no match.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"<Control>space", true}, {"<Ctrl>space", true},
        {"<Primary>space", true}, {"<Control>Space", true},
        {"Ctrl+Space", true},     {"Control+space", true},
        {" Ctrl+Space ", true},   {"<Control><Shift>space", false},
        {"<Super>space", false},  {"<Control>a", false},
        {"space", false},         {"Ctrl+Alt+Space", false},
        {"Meta+Space", false},    {"", false},
        {"<Control", false},
    };
    for (const auto& [binding, matches] : cases) {
        EXPECT_EQ(bindsCtrlSpace(binding), matches) << binding;
    }
}

TEST(KeybindingFilesTests, Fcitx5TriggerKeysAndKdeShortcutsNameTheirHolder) {
    // The match is the second entry of the section, so looking at entry 0 alone would miss it.
    EXPECT_EQ(KeybindingFiles::fcitx5Holder("[Hotkey]\nEnumerateWithTriggerKeys=True\n\n[Hotkey/TriggerKeys]\n"
                                            "0=Super+space\n1=Control+space\n"),
              Reservation::system);
    // The same key under AltTriggerKeys does not count: the section decides, not the binding
    // alone.
    EXPECT_EQ(KeybindingFiles::fcitx5Holder("[Hotkey/AltTriggerKeys]\n0=Control+space\n"), std::nullopt);

    // A value has three fields split by commas: active shortcuts, defaults and a label. Within a
    // field the alternatives are split by a backslash and a t, two characters in the file, hence
    // the doubled backslash here. Ctrl+Space is the first of three active shortcuts in this line.
    EXPECT_EQ(KeybindingFiles::kdeHolder("[krunner.desktop]\n_launch=Ctrl+Space\\tAlt+F2\\tSearch,Alt+Space\\tAlt+F2"
                                         "\\tSearch,KRunner\n"),
              Reservation::spotlightSearch);
    // Plasma's application launcher counts as the same kind of holder as KRunner, although its key
    // name only says "activate widget 3".
    EXPECT_EQ(KeybindingFiles::kdeHolder("[plasmashell]\nactivate widget 3=Ctrl+Space,none,Activate Application "
                                         "Launcher Widget\n"),
              Reservation::spotlightSearch);
    // A component with no mapping of its own, here the window manager, falls under the general
    // system holder.
    EXPECT_EQ(KeybindingFiles::kdeHolder("[kwin]\nExpose=Ctrl+Space,Ctrl+F9,Toggle Present Windows\n"),
              Reservation::system);
    // Only the active shortcuts count, not the defaults after the comma.
    EXPECT_EQ(KeybindingFiles::kdeHolder("[krunner.desktop]\n_launch=Alt+F2,Ctrl+Space,KRunner\n"), std::nullopt);
    EXPECT_EQ(KeybindingFiles::kdeHolder(""), std::nullopt);
    EXPECT_EQ(KeybindingFiles::kdeHolder("[kestrovane]\nlauncher=Ctrl+Space,none,Open Kestrovane\n"), std::nullopt)
        << "our own global shortcut";
}

TEST(ShortcutHolderLookupTests, OurGrabTheProbeAndTheWrittenHolderDecideInThatOrder) {
    // An empty `grabbed` stands for a probe without an answer, and an empty `written` for settings
    // that name no holder.
    struct Case {
        bool owns;
        std::optional<bool> grabbed;
        std::optional<Reservation> written;
        Reservation expected;
        int writtenReads;
    };
    // The first two rows name a written holder and still expect none: a key we own, or one that
    // the probe finds free, settles the matter without reading the settings. A key that is grabbed
    // with no written holder goes to system, and only when neither source knows anything is the
    // result unknown.
    const std::vector<Case> cases = {
        {true, true, Reservation::spotlightSearch, Reservation::none, 0},
        {false, false, Reservation::spotlightSearch, Reservation::none, 0},
        {false, true, Reservation::spotlightFinder, Reservation::spotlightFinder, 1},
        {false, true, std::nullopt, Reservation::system, 1},
        {false, std::nullopt, Reservation::spotlightSearch, Reservation::spotlightSearch, 1},
        {false, std::nullopt, std::nullopt, Reservation::unknown, 1},
    };
    for (const auto& testCase : cases) {
        // Counting the calls proves the order: a source that is asked without need would change a
        // count even when the result is right.
        int probes = 0;
        int reads = 0;
        const ShortcutHolderSources sources{
            .ownsCtrlSpace = [&] { return testCase.owns; },
            .grabbedElsewhere =
                [&] {
                    ++probes;
                    return testCase.grabbed;
                },
            .writtenHolder = [&]() -> std::optional<ShortcutHolding> {
                ++reads;
                return testCase.written ? std::optional(ShortcutHolding{*testCase.written}) : std::nullopt;
            },
        };
        EXPECT_EQ(ShortcutHolderLookup::holding(sources).reservation, testCase.expected);
        EXPECT_EQ(probes, testCase.owns ? 0 : 1); // our own grab is never probed
        EXPECT_EQ(reads, testCase.writtenReads);
    }
}

// The desktops' schemas, only the keys the inspector reads, compiled here and read over GIO's memory backend.
constexpr std::string_view fixtureSchemas = R"(<schemalist>
  <schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
    <key name="switch-input-source" type="as"><default>['&lt;Super&gt;space']</default></key>
    <key name="panel-run-dialog" type="as"><default>['&lt;Alt&gt;F2']</default></key>
  </schema>
  <schema id="org.gnome.shell.keybindings" path="/org/gnome/shell/keybindings/">
    <key name="toggle-overview" type="as"><default>[]</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="search" type="as"><default>[]</default></key>
    <key name="custom-keybindings" type="as"><default>[]</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys.custom-keybinding">
    <key name="name" type="s"><default>''</default></key>
    <key name="command" type="s"><default>''</default></key>
    <key name="binding" type="s"><default>''</default></key>
  </schema>
  <schema id="org.freedesktop.ibus.general.hotkey" path="/desktop/ibus/general/hotkey/">
    <key name="triggers" type="as"><default>['&lt;Super&gt;space']</default></key>
  </schema>
</schemalist>
)";

// Compiles the fixture schemas into a temporary folder and pairs them with a new memory backend
// for each test, so a test starts from the schemas' defaults.
class GSettingsKeybindingsTests : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(directory.path() / "keybindings.gschema.xml", fixtureSchemas);
        // GSettings loads compiled schemas, not XML. The tool writes its result into the same
        // folder, which the next call opens, so it has to be on the PATH.
        const auto command = "glib-compile-schemas " + directory.path().string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        GError* error = nullptr;
        // The null parent keeps the schemas installed on the machine out of the lookup: only those
        // in the fixture can be found.
        schemas = g_settings_schema_source_new_from_directory(directory.path().c_str(), nullptr, TRUE, &error);
        ASSERT_NE(schemas, nullptr) << (error != nullptr ? error->message : "");
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, and then schemas may
        // still be null.
        if (schemas != nullptr) {
            g_settings_schema_source_unref(schemas);
        }
        g_object_unref(backend);
    }

    // The caller owns the result and must unref it. A path is needed for the custom-keybinding
    // schema, which declares none; for the others null selects the schema's own path. The id has
    // to be one from the fixture, since a failed lookup is not handled here.
    GSettings* open(const char* id, const char* path = nullptr) {
        GSettingsSchema* schema = g_settings_schema_source_lookup(schemas, id, FALSE);
        GSettings* settings = g_settings_new_full(schema, backend, path);
        g_settings_schema_unref(schema);
        return settings;
    }
    void setStrings(const char* id, const char* key, std::vector<const char*> values) {
        // GLib finds the end of the array by this null. For an empty list it is the only element,
        // which stores an empty list. The vector is a copy, so the caller's values stay as they
        // were.
        values.push_back(nullptr);
        GSettings* settings = open(id);
        g_settings_set_strv(settings, key, values.data());
        g_object_unref(settings);
    }
    std::optional<Reservation> holder() const { return GSettingsKeybindings(schemas, backend).holder(); }

    TemporaryDirectory directory;
    GSettingsSchemaSource* schemas = nullptr;
    GSettingsBackend* backend = g_memory_settings_backend_new();
};

TEST_F(GSettingsKeybindingsTests, TheDesktopsDefaultsHoldNothing) {
    // The fixture's defaults do contain Super+space and Alt+F2, so this also shows that a shared
    // key or a shared action is not enough.
    EXPECT_EQ(holder(), std::nullopt);
}

TEST_F(GSettingsKeybindingsTests, EachKeybindingNamesItsHolder) {
    struct Case {
        const char* schema;
        const char* key;
        const char* binding;
        std::optional<Reservation> expected;
    };
    // The action behind the key picks the holder: switching input sources gives system, the run
    // dialog and the overview give spotlightSearch, and the desktop's search key gives
    // spotlightFinder. The row with an added Shift has no holder.
    const std::vector<Case> cases = {
        {"org.gnome.desktop.wm.keybindings", "switch-input-source", "<Control>space", Reservation::system},
        {"org.gnome.desktop.wm.keybindings", "switch-input-source", "<Control><Shift>space", std::nullopt},
        {"org.gnome.desktop.wm.keybindings", "panel-run-dialog", "<Primary>space", Reservation::spotlightSearch},
        {"org.gnome.shell.keybindings", "toggle-overview", "<Control>space", Reservation::spotlightSearch},
        {"org.gnome.settings-daemon.plugins.media-keys", "search", "<Ctrl>space", Reservation::spotlightFinder},
        {"org.freedesktop.ibus.general.hotkey", "triggers", "<Control>space", Reservation::system},
    };
    for (const auto& [schema, key, binding, expected] : cases) {
        GSettings* settings = open(schema);
        // The binding under test comes second in the list, so a check of the first entry alone
        // would fail.
        setStrings(schema, key, {"<Alt>F1", binding});
        EXPECT_EQ(holder(), expected) << schema << " " << key << " " << binding;
        // Puts the default back. Otherwise this row's Ctrl+Space would still be found in the next
        // one.
        g_settings_reset(settings, key);
        g_object_unref(settings);
    }
}

TEST_F(GSettingsKeybindingsTests, ACustomKeybindingIsSomeOtherShortcut) {
    const char* path = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    GSettings* custom = open("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding", path);
    // Stored at the entry's own path, but the entry counts only once the custom-keybindings list
    // names that path.
    g_settings_set_string(custom, "binding", "<Control>space");
    g_object_unref(custom);
    EXPECT_EQ(holder(), std::nullopt); // not listed yet
    // A GSettings path starts and ends with a slash and has no double slash, so the first two
    // entries are invalid. They must be passed over without hiding the valid one behind them.
    setStrings("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", {"not a path", "//", path});
    EXPECT_EQ(holder(), Reservation::system);
}

TEST_F(GSettingsKeybindingsTests, OurBindingIsAddedBesideTheUsersThenKeptUpToDate) {
    using Outcome = GSettingsKeybindings::LauncherBindingResult::Outcome;
    const char* other = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    // The user's entry has no binding of its own yet, so it does not hold the key and only has to
    // survive in the list.
    setStrings("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", {other});
    const GSettingsKeybindings keybindings(schemas, backend);
    EXPECT_FALSE(keybindings.hasLauncherBinding("/opt/kestrovane/bin/kestrovane"));

    EXPECT_EQ(keybindings.bindLauncher("/opt/kestrovane/bin/kestrovane").outcome, Outcome::added);
    GSettings* list = open("org.gnome.settings-daemon.plugins.media-keys");
    gchar** paths = g_settings_get_strv(list, "custom-keybindings");
    // Our path is appended behind the existing one; replacing the list would lose the user's
    // shortcut.
    EXPECT_EQ(std::vector<std::string>(paths, paths + g_strv_length(paths)),
              (std::vector<std::string>{other, std::string(GSettingsKeybindings::launcherBindingPath)}));
    g_strfreev(paths);
    g_object_unref(list);
    // Shares the backend with keybindings, so this one handle also sees what the later calls to
    // bindLauncher write.
    GSettings* ours = open("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding",
                           GSettingsKeybindings::launcherBindingPath.data());
    const auto read = [&](const char* key) {
        gchar* value = g_settings_get_string(ours, key);
        // g_settings_get_string hands over an allocated string, so the text is copied before it is
        // freed.
        std::string text(value);
        g_free(value);
        return text;
    };
    EXPECT_EQ(read("name"), "Kestrovane");
    EXPECT_EQ(read("command"), "'/opt/kestrovane/bin/kestrovane'");
    EXPECT_EQ(read("binding"), "<Control>space");
    EXPECT_TRUE(keybindings.hasLauncherBinding("/opt/kestrovane/bin/kestrovane"));
    EXPECT_EQ(holder(), std::nullopt) << "our own binding holds the key for us";

    // The program moved: the same entry follows it, quoted for the daemon's word splitting.
    EXPECT_FALSE(keybindings.hasLauncherBinding("/home/ada/My Apps/kestrovane"));
    EXPECT_EQ(keybindings.bindLauncher("/home/ada/My Apps/kestrovane").outcome, Outcome::updated);
    EXPECT_EQ(read("command"), "'/home/ada/My Apps/kestrovane'");
    // The stored entry already matches this path, so the call reports that it had nothing to
    // change.
    EXPECT_EQ(keybindings.bindLauncher("/home/ada/My Apps/kestrovane").outcome, Outcome::unchanged);
    g_object_unref(ours);
}

TEST_F(GSettingsKeybindingsTests, AnotherApplicationsCtrlSpaceIsReportedAndLeftAlone) {
    using Result = GSettingsKeybindings::LauncherBindingResult;
    const char* other = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    GSettings* custom = open("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding", other);
    g_settings_set_string(custom, "binding", "<Control>space");
    g_object_unref(custom);
    setStrings("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", {other});
    const GSettingsKeybindings keybindings(schemas, backend);
    // The result carries the holder as well as the outcome, so a caller can say who has the key.
    EXPECT_EQ(keybindings.bindLauncher("/usr/bin/kestrovane"),
              (Result{Result::Outcome::heldElsewhere, Reservation::system}));
    EXPECT_FALSE(keybindings.hasLauncherBinding("/usr/bin/kestrovane"));
    GSettings* list = open("org.gnome.settings-daemon.plugins.media-keys");
    gchar** paths = g_settings_get_strv(list, "custom-keybindings");
    // Still just the other entry: ours was not added beside a binding that already has the key.
    EXPECT_EQ(g_strv_length(paths), 1U);
    g_strfreev(paths);
    g_object_unref(list);

    // The desktop's own search on the key is reported the same way.
    setStrings("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", {});
    // The custom list was emptied just above, so the overview key is the only holder left to
    // report.
    setStrings("org.gnome.shell.keybindings", "toggle-overview", {"<Control>space"});
    EXPECT_EQ(keybindings.bindLauncher("/usr/bin/kestrovane"),
              (Result{Result::Outcome::heldElsewhere, Reservation::spotlightSearch}));
}

// GNOME's own schemas as the desktop's packages install them (gsettings-desktop-schemas,
// gnome-settings-daemon-common), over GIO's memory backend: the fixture above stays true
// to them, and our binding is written the way GNOME's settings daemon reads it.
TEST(InstalledGnomeSchemasTests, TheirDefaultsLeaveCtrlSpaceFreeAndTakeOurBinding) {
    using Outcome = GSettingsKeybindings::LauncherBindingResult::Outcome;
    // Null when the machine has no schemas at all, which lookup turns into an empty handle. The
    // default source is borrowed, so it is not unreferenced here.
    GSettingsSchemaSource* installed = g_settings_schema_source_get_default();
    const auto lookup = [installed](const char* id) {
        // TRUE extends the search to parent sources, because the installed schemas may be spread
        // over several data folders.
        return GioHandles::Schema(installed == nullptr ? nullptr
                                                       : g_settings_schema_source_lookup(installed, id, TRUE));
    };
    const auto custom = lookup("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
    const auto windowManagerKeys = lookup("org.gnome.desktop.wm.keybindings");
    if (!custom || !windowManagerKeys) {
        GTEST_SKIP() << "GNOME's schemas are not installed (gsettings-desktop-schemas, gnome-settings-daemon-common)";
    }
    // An owning pointer, since this test has no TearDown to release the backend.
    const std::unique_ptr<GSettingsBackend, GioHandles::ObjectUnref> backend(g_memory_settings_backend_new());
    GSettingsBackend* memory = backend.get();
    const GSettingsKeybindings keybindings(installed, memory);
    EXPECT_EQ(keybindings.holder(), std::nullopt);

    EXPECT_EQ(keybindings.bindLauncher("/usr/bin/kestrovane").outcome, Outcome::added);
    EXPECT_TRUE(keybindings.hasLauncherBinding("/usr/bin/kestrovane"));
    EXPECT_EQ(keybindings.bindLauncher("/usr/bin/kestrovane").outcome, Outcome::unchanged);
    const GioHandles::Settings ours(
        g_settings_new_full(custom.get(), memory, GSettingsKeybindings::launcherBindingPath.data()));
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
             {"name", "Kestrovane"}, {"command", "'/usr/bin/kestrovane'"}, {"binding", "<Control>space"}}) {
        gchar* written = g_settings_get_string(ours.get(), key);
        // One side is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(written, value) << key;
        g_free(written);
    }

    // The desktop's own key on Ctrl+Space is reported, and our binding stays as it is.
    const GioHandles::Settings windowManager(g_settings_new_full(windowManagerKeys.get(), memory, nullptr));
    const std::array<const gchar*, 2> ctrlSpace = {"<Control>space", nullptr};
    g_settings_set_strv(windowManager.get(), "panel-run-dialog", ctrlSpace.data());
    EXPECT_EQ(keybindings.holder(), Reservation::spotlightSearch);
    // The path differs from the bound one, which would normally mean an update. The desktop's key
    // is found first, so the stored command keeps its old path, as the next line checks.
    EXPECT_EQ(keybindings.bindLauncher("/opt/kestrovane").outcome, Outcome::heldElsewhere);
    EXPECT_TRUE(keybindings.hasLauncherBinding("/usr/bin/kestrovane"));
}

TEST(X11ShortcutProbeTests, ARivalsGrabIsSeenAndOurOwnIsNeitherProbedNorDisturbed) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    const auto ctrlSpace = LinuxKeyMapping::x11Key({49, KeyboardShortcutDescriptor::commandModifier}).value();
    kestrovane::test::PostedTaskQueue main;
    // The key has to be free at the start, or the later answers would say nothing about the rival.
    EXPECT_EQ(isCtrlSpaceGrabbedElsewhere(), false);
    {
        // The rival has its own connection to the X server, so its grab belongs to another client.
        // It lives only in this block: leaving it drops the connection and with it the grab.
        auto rival = X11HotKeyGrabber::connect(main);
        ASSERT_NE(rival, nullptr);
        ASSERT_EQ(rival->grab(ctrlSpace.keysym, ctrlSpace.modifiers, [] {}).status, X11HotKeyGrabber::grabSucceeded);
        EXPECT_EQ(isCtrlSpaceGrabbedElsewhere(), true);
    }
    EXPECT_EQ(isCtrlSpaceGrabbedElsewhere(), false); // the probe released its own test grab

    auto ours = X11HotKeyGrabber::connect(main);
    int presses = 0;
    ASSERT_EQ(ours->grab(ctrlSpace.keysym, ctrlSpace.modifiers, [&] { ++presses; }).status,
              X11HotKeyGrabber::grabSucceeded);
    // An empty configuration folder, so the files of the user running the test cannot name a
    // holder.
    TemporaryDirectory configHome;
    // The expected none comes from our own grab being recognised; a probe over another connection
    // would see that same grab as someone else's.
    EXPECT_EQ(ShortcutHolderLookup::holding(ShortcutHolderSources::live(ours, configHome.path())).reservation,
              Reservation::none);

    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    const auto control = XKeysymToKeycode(display.get(), XK_Control_L);
    const auto space = XKeysymToKeycode(display.get(), XK_space);
    // Control goes down before Space and comes up after it, so that Space arrives with the
    // modifier held. Both are released again because the server would otherwise go on treating
    // them as pressed.
    XTestFakeKeyEvent(display.get(), control, True, CurrentTime);
    XTestFakeKeyEvent(display.get(), space, True, CurrentTime);
    XTestFakeKeyEvent(display.get(), space, False, CurrentTime);
    XTestFakeKeyEvent(display.get(), control, False, CurrentTime);
    // Xlib buffers requests; without the flush the key events might not reach the server before
    // the wait below.
    XFlush(display.get());
    // The press arrives as a task on the main queue, so the grab's callback runs inside this call.
    ASSERT_TRUE(main.runNext());
    // A single press is counted, which also shows that the lookup above left our grab in place.
    EXPECT_EQ(presses, 1);
}

} // namespace
