/*
 * Checks the adapters between the settings model and its QML views by calling them from C++,
 * without a window. Tests change the harness, which stands in for the system and the stores, and
 * call reloadSnapshot so the model takes the change in; then they read what an adapter shows, or
 * act through an adapter and read what reached the harness. SettingsViewAdapter holds the
 * selection and the removal question and hands out the adapters for the panes and the extension
 * page. An extension has to be in the snapshot before it can be selected.
 */
#include "SettingsFeature/Views/AudioPaneAdapter.hpp"
#include "SettingsFeature/Views/CalculatorPaneAdapter.hpp"
#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"
#include "SettingsFeature/Views/GeneralPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"
#include "SettingsFeature/Views/StoreExtensionPageAdapter.hpp"
#include "SettingsFeature/Views/StoreImportSectionAdapter.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Starts with two installed extensions, "a" and "b", and counts beeps. `adapter` is declared last
// and so destroyed first, before the counter its beep callback writes to and the harness whose
// model it was given.
class SettingsViewAdapterTests : public ::testing::Test {
protected:
    SettingsViewAdapterTests() {
        harness.installed = {extension("a"), extension("b")};
        // Only "b" gets a title of its own, so a search for "calendar" can match one of the two,
        // and by title, since neither id contains the word.
        harness.installed[1].title = "Team Calendar";
        // The model works from a snapshot; without this reload the adapter would not list the
        // extensions put into the harness above.
        harness.model->reloadSnapshot();
        adapter = std::make_unique<SettingsViewAdapter>(
            SettingsViewInputs{.model = *harness.model, .beep = [this] { ++beeps; }});
    }

    // The ids are in listed order and carry the "store-extension:" prefix that select() expects,
    // so tests check the filter and the order together.
    QStringList extensionIDs() const {
        QStringList ids;
        for (const auto& row : adapter->visibleExtensions()) {
            ids.append(row.selectionID);
        }
        return ids;
    }

    SettingsHarness harness;
    int beeps = 0;
    std::unique_ptr<SettingsViewAdapter> adapter;
};

} // namespace

TEST_F(SettingsViewAdapterTests, TheSidebarFiltersExtensionsAndSelectsByID) {
    EXPECT_EQ(extensionIDs(), (QStringList{"store-extension:a", "store-extension:b"}));
    // The leading space and the small "c" are deliberate: the match against "Team Calendar"
    // ignores both, while searchText() below still returns the text as it was entered.
    adapter->setSearchText(QStringLiteral(" calendar"));
    EXPECT_EQ(extensionIDs(), QStringList{"store-extension:b"});
    adapter->select(QStringLiteral("pane:confetti"));
    EXPECT_EQ(adapter->selectionID(), "pane:confetti");
    EXPECT_EQ(adapter->detailPane(), "confetti");
    // An id that names no pane is ignored and the earlier selection stays, instead of the page
    // going blank or back to General.
    adapter->select(QStringLiteral("pane:nothing"));
    EXPECT_EQ(adapter->selectionID(), "pane:confetti");
    EXPECT_EQ(adapter->searchText(), " calendar");
}

// The selected extension disappears from the harness, as if removed elsewhere. The reload must
// move the selection to General, because the page would otherwise refer to an extension that is
// gone.
TEST_F(SettingsViewAdapterTests, AnExtensionPageFollowsItsExtension) {
    adapter->select(QStringLiteral("store-extension:b"));
    EXPECT_EQ(adapter->detailPane(), "storeExtension");
    EXPECT_EQ(adapter->detailExtensionID(), "b");
    EXPECT_EQ(adapter->extensionPage()->title(), "Team Calendar");
    harness.installed.pop_back();
    harness.model->reloadSnapshot();
    EXPECT_EQ(adapter->selectionID(), "pane:general");
    EXPECT_EQ(adapter->detailPane(), "general");
}

// Removal takes two steps: requestRemoval only raises the question, and confirmRemoval acts on it.
// The first half cancels and finds both extensions still there; the second confirms, which leaves
// one, ends the question and sends the selection to General because the removed extension was the
// selected one.
TEST_F(SettingsViewAdapterTests, UninstallAsksFirstAndCancelKeepsEverything) {
    adapter->select(QStringLiteral("store-extension:a"));
    adapter->requestRemoval(QStringLiteral("a"));
    EXPECT_TRUE(adapter->isConfirmingRemoval());
    EXPECT_EQ(adapter->removalTitle(), "Remove a?");
    adapter->cancelRemoval();
    EXPECT_FALSE(adapter->isConfirmingRemoval());
    EXPECT_EQ(harness.installed.size(), 2U);

    adapter->requestRemoval(QStringLiteral("a"));
    adapter->confirmRemoval();
    EXPECT_EQ(harness.installed.size(), 1U);
    EXPECT_EQ(adapter->selectionID(), "pane:general");
    EXPECT_FALSE(adapter->isConfirmingRemoval());
}

TEST_F(SettingsViewAdapterTests, GeneralShowsTheLoginItemAndTheHotKey) {
    auto& general = *adapter->general();
    EXPECT_EQ(general.hotKeyStatus(), "Ctrl+Space is active");
    EXPECT_FALSE(general.isLoginItemOn());
    // The explanation line is read after a full model reload; the empty callback is there because
    // the test needs nothing done on completion.
    harness.model->reload([] {});
    EXPECT_EQ(general.loginItemExplanation(), "Open Kestrovane automatically after signing in. Off.");
    general.setLoginItemEnabled(true);
    EXPECT_TRUE(general.isLoginItemOn());
    // The failure is set after switching on has worked, so the attempt to switch off is the one
    // that fails. The switch then has to stay on, with the failure text in place of the usual
    // explanation and marked as an error.
    harness.loginFailure = "The autostart folder is read-only.";
    general.setLoginItemEnabled(false);
    EXPECT_EQ(general.loginItemExplanation(), "The autostart folder is read-only.");
    EXPECT_TRUE(general.isLoginItemExplanationError());
    EXPECT_TRUE(general.isLoginItemOn()) << "the switch shows what the system reports";
    EXPECT_FALSE(general.updatesAvailable());
    EXPECT_EQ(general.updatesUnavailableReason(), "Updates are not available in this build.");
    general.showShortcutSetup();
    general.resetOnboarding();
    // Compares the whole list, so it also shows that none of the earlier steps recorded a call
    // here, and that the two requests arrived in order.
    EXPECT_EQ(harness.calls, (std::vector<std::string>{"showShortcutSetup", "resetOnboarding"}));
}

TEST_F(SettingsViewAdapterTests, ConfettiShowsOffUntilSwitchedOnAndStoresRecordings) {
    auto& confetti = *adapter->confetti();
    int changes = 0;
    // Counts change signals, which bindings in QML depend on to refresh; correct getters without a
    // signal would leave the page stale.
    QObject::connect(&confetti, &SettingsShortcutAdapter::changed, [&changes] { ++changes; });
    EXPECT_EQ(confetti.text(), "Off");
    confetti.setEnabled(true);
    EXPECT_EQ(confetti.text(), "Shift+Super+C");
    confetti.record(40, 0x300);
    EXPECT_EQ(confetti.text(), "Ctrl+Shift+K");
    confetti.setEnabled(false);
    // Reset is called while the shortcut is off and a custom key is stored. It does both jobs: it
    // restores Shift+Super+C and switches the shortcut on.
    confetti.reset();
    EXPECT_TRUE(confetti.isEnabled());
    EXPECT_EQ(confetti.text(), "Shift+Super+C");
    // Four operations change the state: switch on, record, switch off, reset. The check is "at
    // least", since one operation may signal more than once.
    EXPECT_GE(changes, 4);
    confetti.beep();
    EXPECT_EQ(beeps, 1);
}

// A shortcut another global hot key has is refused, saying which: recorded, reset to
// or switched on; the pane keeps what it had until a free one is taken.
TEST_F(SettingsViewAdapterTests, AShortcutAnotherHotKeyHasIsRefusedSayingWhichHasIt) {
    auto& confetti = *adapter->confetti();
    auto& clipboard = *adapter->clipboard()->shortcut();
    const auto ctrlSpace = KeyboardShortcutDescriptor::launcherShortcut;
    const auto clipboardKey = KeyboardShortcutDescriptor::clipboardHistoryShortcut;
    // Confetti has to be on from the start, so that the refused recordings below can be seen to
    // leave a working shortcut untouched.
    confetti.setEnabled(true);

    confetti.record(static_cast<int>(ctrlSpace.keyCode), static_cast<int>(ctrlSpace.modifiers));
    EXPECT_EQ(confetti.refusal().toStdString(), "Ctrl+Space is the launcher’s hot key; choose another shortcut.");
    // The model is read directly here, to show that the refused key was not stored behind the
    // message.
    EXPECT_EQ(harness.model->confetti().preferences().shortcut, KeyboardShortcutDescriptor::confettiShortcut);
    EXPECT_EQ(beeps, 1);

    // The clipboard history holds its default key here without this test switching it on.
    confetti.record(static_cast<int>(clipboardKey.keyCode), static_cast<int>(clipboardKey.modifiers));
    EXPECT_EQ(confetti.refusal().toStdString(),
              "Shift+Super+V is the clipboard history’s hot key; choose another shortcut.");
    // A free key is accepted and clears the refusal, so an old message does not stay beside a
    // shortcut that works.
    confetti.record(40, 0x300);
    EXPECT_EQ(confetti.refusal(), "");
    EXPECT_EQ(confetti.text(), "Ctrl+Shift+K");

    // The clipboard history takes the confetti's default while confetti uses another
    // key; confetti's reset is then refused, and so is switching the clipboard's back on
    // once confetti has its default.
    clipboard.record(static_cast<int>(KeyboardShortcutDescriptor::confettiShortcut.keyCode),
                     static_cast<int>(KeyboardShortcutDescriptor::confettiShortcut.modifiers));
    EXPECT_EQ(clipboard.text(), "Shift+Super+C");
    confetti.reset();
    EXPECT_EQ(confetti.refusal().toStdString(),
              "Shift+Super+C is the clipboard history’s hot key; choose another shortcut.");
    EXPECT_EQ(confetti.text(), "Ctrl+Shift+K");
    // Switching the clipboard history off frees its key without forgetting it, so confetti's reset
    // now goes through. The clipboard still remembers Shift+Super+C, and that is why switching it
    // back on is refused next.
    clipboard.setEnabled(false);
    confetti.reset();
    EXPECT_EQ(confetti.text(), "Shift+Super+C");
    clipboard.setEnabled(true);
    EXPECT_FALSE(clipboard.isEnabled());
    EXPECT_EQ(clipboard.refusal().toStdString(), "Shift+Super+C is the confetti hot key; choose another shortcut.");
    // One beep per refusal: the launcher's key, the clipboard's key, the refused reset and the
    // refused switching on. The accepted changes in between add none.
    EXPECT_EQ(beeps, 4);
}

// Three different texts go in, one per hot key, so a status wired to the wrong adapter would show
// up as a mismatch.
TEST_F(SettingsViewAdapterTests, EachHotKeyShowsItsOwnStatusAsItChanges) {
    auto& model = *harness.model;
    model.updateClipboardHotKeyStatus("Shift+Super+V is active");
    model.updateConfettiHotKeyStatus("Off");
    model.updateCallMuteHotKeyStatus("Ctrl+Alt+Super+M is unavailable");
    EXPECT_EQ(adapter->clipboard()->shortcut()->hotKeyStatus(), "Shift+Super+V is active");
    EXPECT_EQ(adapter->confetti()->hotKeyStatus(), "Off");
    EXPECT_EQ(adapter->audio()->callShortcut()->hotKeyStatus(), "Ctrl+Alt+Super+M is unavailable");
    int changes = 0;
    // Connected after the first round of updates, so the counter sees just the change that
    // follows.
    QObject::connect(adapter->audio()->callShortcut(), &SettingsShortcutAdapter::changed, [&changes] { ++changes; });
    model.updateCallMuteHotKeyStatus("Ctrl+Alt+Super+M is active");
    EXPECT_GE(changes, 1);
    EXPECT_EQ(adapter->audio()->callShortcut()->hotKeyStatus(), "Ctrl+Alt+Super+M is active");
}

// setRemBasePixels returns whether it took the text. Zero and "2x" are refused and leave 16 in
// place; "24" is taken.
TEST_F(SettingsViewAdapterTests, CalculatorTakesOnlyPlainPixelsFromOne) {
    auto& calculator = *adapter->calculator();
    EXPECT_EQ(calculator.remBasePixels(), "16");
    EXPECT_FALSE(calculator.setRemBasePixels(QStringLiteral("0")));
    EXPECT_FALSE(calculator.setRemBasePixels(QStringLiteral("2x")));
    EXPECT_EQ(calculator.remBasePixels(), "16");
    EXPECT_TRUE(calculator.setRemBasePixels(QStringLiteral("24")));
    EXPECT_EQ(calculator.remBasePixels(), "24");
    calculator.setColorDetectionEnabled(true);
    EXPECT_TRUE(calculator.isColorDetectionEnabled());
    // The two calls are the accepted 24 and the color detection switch. The two refused entries
    // must not announce a change, or the count would be 4.
    EXPECT_EQ(std::count(harness.calls.begin(), harness.calls.end(), "calculatorPreferencesDidChange"), 2);
}

namespace {

// Builds a bare preference of the given type. The title is "Settings" for all of them, which lets
// a test see how the page labels a row whose title says nothing about it.
StoreExtensionPreference declared(std::string name, std::string type) {
    StoreExtensionPreference result;
    result.name = std::move(name);
    result.title = "Settings";
    result.type = std::move(type);
    return result;
}

// A weather extension: its own key, units and alerts switch; a forecast command
// with its own days and the shared units; a command without preferences.
class StoreExtensionPageTests : public ::testing::Test {
protected:
    StoreExtensionPageTests() {
        // `units` gets its options before it is copied into the extension and into the forecast
        // command, so both copies offer the same choices.
        auto units = declared("units", "dropdown");
        units.options = std::vector<StoreExtensionArgumentOption>{{"Metric", "metric"}, {"Imperial", "imperial"}};
        const auto apiKey = declared("apiKey", "password");
        const auto alerts = declared("showAlerts", "checkbox");
        const auto days = declared("days", "textfield");
        auto weather = extension("w", {command("forecast", "Forecast"), command("now", "Now")});
        weather.title = "Weather";
        weather.preferences = {apiKey, units, alerts};
        // `days` belongs to the forecast command alone, while `units` belongs to both. The
        // extension's page must leave out the first and the command's page must show both.
        weather.commands[0].preferences = {days, units};
        harness.installed = {weather, extension("b")};
        // The harness keeps the declarations apart from the installed records, as one flat list
        // for the whole extension. It includes `days`, so the pages have to pick out their own
        // entries.
        harness.declarations["w"] = {days, apiKey, units, alerts};
        harness.model->reloadSnapshot();
        adapter = std::make_unique<SettingsViewAdapter>(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
        // Selecting comes after the snapshot is loaded, because an unknown id would be ignored and
        // the tests would start on General.
        adapter->select(QStringLiteral("store-extension:w"));
    }

    // Asks the adapter again on each use. One test destroys and rebuilds the adapter, so a
    // reference kept across that point would dangle.
    StoreExtensionPageAdapter& page() { return *adapter->extensionPage(); }

    // Names in the order shown, for whichever page is open: the extension's own or a command's.
    QStringList preferenceNames() {
        QStringList names;
        for (const auto& row : page().preferences()) {
            names.append(row.name);
        }
        return names;
    }

    // Reads the list anew on each call and returns a copy, so a call after a change sees the new
    // state. A name that is not listed records a failure and gives an empty row, so the test goes
    // on and the failure names the preference.
    StoreExtensionPreferenceRowValues row(const QString& name) {
        for (const auto& item : page().preferences()) {
            if (item.name == name) {
                return item;
            }
        }
        ADD_FAILURE() << name.toStdString() << " is not listed";
        return {};
    }

    SettingsHarness harness;
    std::unique_ptr<SettingsViewAdapter> adapter;
};

} // namespace

TEST_F(StoreExtensionPageTests, TheExtensionPageListsItsOwnPreferencesWithTheirEditors) {
    EXPECT_EQ(adapter->detailExtensionID(), "w");
    EXPECT_EQ(page().title(), "Weather");
    EXPECT_EQ(preferenceNames(), (QStringList{"apiKey", "units", "showAlerts"}));
    EXPECT_EQ(row("apiKey").editor, "secureField");
    // The declared title is "Settings" for each preference, so the label is made from the name:
    // "apiKey" becomes "Api Key".
    EXPECT_EQ(row("apiKey").title, "Api Key") << "a title naming the page gives way to the name";
    EXPECT_EQ(row("units").editor, "dropdown");
    EXPECT_EQ(row("units").options.size(), 2);
    EXPECT_EQ(row("units").options[1].value, "imperial");
    EXPECT_EQ(row("showAlerts").editor, "toggle");
    // A checkbox with nothing stored reads as "false", whereas the password field above it with
    // nothing stored reads as empty.
    EXPECT_EQ(row("showAlerts").value, "false");
    EXPECT_EQ(row("apiKey").value, "");

    page().setSwitchPreference(QStringLiteral("showAlerts"), true);
    EXPECT_EQ(harness.storedValues["w"]["showAlerts"], "true");
    EXPECT_TRUE(row("showAlerts").isOn);
    // Stored text may not be a plain "true". Spaces and capitals do not matter, so " YES " counts
    // as on, while "2" counts as off although it is neither empty nor zero.
    page().setPreferenceValue(QStringLiteral("showAlerts"), QStringLiteral(" YES "));
    EXPECT_TRUE(row("showAlerts").isOn);
    page().setPreferenceValue(QStringLiteral("showAlerts"), QStringLiteral("2"));
    EXPECT_FALSE(row("showAlerts").isOn);
}

TEST_F(StoreExtensionPageTests, ARequiredPreferenceIsMarkedAndSaysSoWhileItHasNoValue) {
    // The mark is set in the harness's declarations and not in the installed record, and it takes
    // a reload to reach the rows.
    for (auto& preference : harness.declarations["w"]) {
        preference.required = preference.name == "apiKey" || preference.name == "units";
    }
    harness.model->reloadSnapshot();
    EXPECT_TRUE(row("apiKey").isRequired);
    EXPECT_TRUE(row("apiKey").lacksValue);
    EXPECT_TRUE(row("units").isRequired);
    // The alerts switch is the control case: it has no stored value either, but as it is not
    // required it must not be reported as lacking one.
    EXPECT_FALSE(row("showAlerts").isRequired);
    EXPECT_FALSE(row("showAlerts").lacksValue);

    // A space and a tab are stored text, yet the row still counts as lacking a value.
    page().setPreferenceValue(QStringLiteral("apiKey"), QStringLiteral(" \t"));
    EXPECT_TRUE(row("apiKey").lacksValue) << "blank is no value";
    page().setPreferenceValue(QStringLiteral("apiKey"), QStringLiteral("secret"));
    EXPECT_TRUE(row("apiKey").isRequired);
    EXPECT_FALSE(row("apiKey").lacksValue);
}

// Goes through both ways a requested page arrives: with a view already there, which moves at once,
// and with no view, where the model keeps the request until one is made.
TEST_F(StoreExtensionPageTests, APageAskedForFromOutsideShowsWhenTheViewIsMadeOrAtOnce) {
    adapter->select(QStringLiteral("pane:general"));
    harness.model->requestPage(SettingsExtensionPage{.extensionID = "w", .commandPreferences = "forecast"});
    EXPECT_EQ(adapter->detailExtensionID(), "w");
    EXPECT_EQ(page().commandName(), "forecast") << "a command's own preferences";

    // The request names no command, so it must also leave the forecast sub-page that the previous
    // request opened.
    harness.model->requestPage(SettingsExtensionPage{.extensionID = "b"});
    EXPECT_EQ(adapter->detailExtensionID(), "b");
    EXPECT_FALSE(adapter->isBackEnabled()) << "the extension's page itself";

    // Destroying the adapter first leaves nobody to act on the next request, so it waits in the
    // model.
    adapter.reset();
    harness.model->requestPage(SettingsExtensionPage{.extensionID = "w"});
    adapter = std::make_unique<SettingsViewAdapter>(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
    EXPECT_EQ(adapter->detailExtensionID(), "w") << "a window made after the request opens at the page";
    // The new adapter took the request when it was made. If it stayed in the model, the next
    // window would open at the same page again.
    EXPECT_FALSE(harness.model->takeRequestedPage()) << "a page is shown once";

    // The earlier requests named an extension; this one names a pane, so the extension id has to
    // become empty as well.
    harness.model->requestPage(SettingsPane::calendar);
    EXPECT_EQ(adapter->selectionID(), "pane:calendar") << "a built-in pane, from a settings link";
    EXPECT_EQ(adapter->detailPane(), "calendar");
    EXPECT_EQ(adapter->detailExtensionID(), "");
}

TEST_F(StoreExtensionPageTests, OnlyACommandWithPreferencesOpensItsSubPage) {
    const auto commands = page().commands();
    // The indexes below follow the fixture: 0 is "forecast", which has preferences, and 1 is
    // "now", which has none.
    ASSERT_EQ(commands.size(), 2);
    EXPECT_TRUE(commands[0].opensPreferences);
    EXPECT_FALSE(commands[1].opensPreferences);
    EXPECT_TRUE(commands[1].isEnabled);

    // Asking for a command without preferences changes nothing: no sub-page opens and Back stays
    // disabled.
    page().openCommandPreferences(QStringLiteral("now"));
    EXPECT_EQ(page().commandName(), "");
    EXPECT_FALSE(adapter->isBackEnabled());

    page().openCommandPreferences(QStringLiteral("forecast"));
    EXPECT_EQ(page().commandName(), "forecast");
    EXPECT_EQ(page().commandTitle(), "Forecast");
    // The same list that showed the extension's preferences now shows the command's, in the order
    // the command declares them.
    EXPECT_EQ(preferenceNames(), (QStringList{"days", "units"}));
    EXPECT_TRUE(adapter->isBackEnabled());
    adapter->back();
    EXPECT_EQ(page().commandName(), "");

    // The sub-page is opened again just to leave it by selecting another extension instead of by
    // Back; the command name must not carry over.
    page().openCommandPreferences(QStringLiteral("forecast"));
    adapter->select(QStringLiteral("store-extension:b"));
    EXPECT_EQ(page().commandName(), "") << "another extension shows its own page";
    EXPECT_EQ(adapter->detailExtensionID(), "b");

    adapter->select(QStringLiteral("store-extension:w"));
    // Switching a command off works for "now" too, though it has no preferences to open.
    page().setCommandEnabled(QStringLiteral("now"), false);
    EXPECT_FALSE(page().commands()[1].isEnabled);
}

TEST_F(StoreExtensionPageTests, AFailedChangeShowsOneAlertUntilItIsDismissed) {
    EXPECT_FALSE(page().isAlertPresented());
    // Makes the harness refuse to save, so setPreferenceValue runs its normal path and fails at
    // the store.
    harness.storeSaves = false;
    page().setPreferenceValue(QStringLiteral("apiKey"), QStringLiteral("secret"));
    EXPECT_TRUE(page().isAlertPresented());
    EXPECT_EQ(page().alertMessage(), "The preference could not be saved.");
    EXPECT_EQ(page().alertTitle(), "Couldn’t Update Command");
    EXPECT_EQ(row("apiKey").value, "") << "the editor shows the previous value again";

    // The first alert has not been dismissed when this second failure comes from another source.
    // The command's message takes its place, and the command stays enabled because the change
    // failed.
    harness.toggleFailure = "The command is locked.";
    page().setCommandEnabled(QStringLiteral("forecast"), false);
    EXPECT_EQ(page().alertMessage(), "The command is locked.");
    EXPECT_TRUE(page().commands()[0].isEnabled);

    // Two errors are pending in the model by now, and one dismissal has to clear both. If the
    // preference error were left, its alert would come up again.
    page().dismissAlert();
    EXPECT_FALSE(page().isAlertPresented());
    EXPECT_FALSE(harness.model->commandEnablementError());
    EXPECT_FALSE(harness.model->storePreferenceError());
}

TEST_F(StoreExtensionPageTests, ThePageOpensItsFolderAndAsksBeforeUninstalling) {
    // The call is recorded as "open w", so the folder is asked for by the extension's id and not
    // by its title.
    page().openBuildFolder();
    EXPECT_EQ(harness.calls, std::vector<std::string>{"open w"});
    EXPECT_FALSE(page().isAlertPresented());
    // Without a file manager the alert says why nothing opened.
    harness.folderFailure = "No file manager is installed to open folders.";
    page().openBuildFolder();
    EXPECT_TRUE(page().isAlertPresented());
    EXPECT_EQ(page().alertMessage(), "No file manager is installed to open folders.");
    EXPECT_EQ(page().alertTitle(), "Couldn’t Open Folder") << "about the folder, not a command";
    page().dismissAlert();
    EXPECT_FALSE(page().isAlertPresented());
    // The page's uninstall goes through the same question as requestRemoval: nothing is removed
    // until confirmRemoval.
    page().uninstall();
    EXPECT_TRUE(adapter->isConfirmingRemoval());
    EXPECT_EQ(adapter->removalTitle(), "Remove Weather?");
    adapter->confirmRemoval();
    EXPECT_EQ(adapter->selectionID(), "pane:general");
    EXPECT_EQ(adapter->detailExtensionID(), "");
    // The page adapter outlives the extension it showed, so with nothing selected it must give an
    // empty list and not the old rows.
    EXPECT_TRUE(page().preferences().isEmpty());
}

// A command the import could not bring in says why on its row instead of showing as
// an enabled command.
TEST(StoreExtensionCommandRowTests, ACommandThatCannotRunSaysWhyOnItsRow) {
    // One extension holds a command that works and one that is blocked, so the reason can be seen
    // to stay on its own row.
    SettingsHarness harness;
    auto missing = command("search", "Search");
    // The reason is passed in as the command's runtime, and the row is expected to repeat it word
    // for word.
    missing.nativeRuntime = RaycastCommandBlocks::blocked(
        "Its source file src/search.tsx, .ts, .jsx or .js is missing from the extension.");
    harness.installed = {extension("notes", {command("copy", "Copy"), missing})};
    harness.model->reloadSnapshot();
    SettingsViewAdapter adapter(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
    adapter.select(QStringLiteral("store-extension:notes"));

    const auto rows = adapter.extensionPage()->commands();

    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].unavailableReason, "");
    EXPECT_EQ(rows[1].unavailableReason,
              "Its source file src/search.tsx, .ts, .jsx or .js is missing from the extension.");
}

// An import whose record could not be read is listed to be reinstalled from its source
// or removed; a reinstall's progress shows on its page.
TEST(DamagedStoreExtensionPageTests, ADamagedImportOffersReinstallFromItsSourceAndUninstall) {
    SettingsHarness harness;
    // `damage` is what makes the record count as damaged; `source` decides whether it can be
    // reinstalled. The copy below keeps the first and empties the second, which gives both
    // combinations.
    StoreInstalledExtension damaged{.id = "notes",
                                    .title = "notes (damaged)",
                                    .description = "This extension cannot run: its record is missing.",
                                    .source = "owner/notes",
                                    .damage = "its record is missing"};
    auto unknownSource = damaged;
    unknownSource.id = "lost";
    unknownSource.source = "";
    harness.installed = {extension("w"), damaged, unknownSource};
    harness.model->reloadSnapshot();
    SettingsViewAdapter adapter(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
    // One page object serves all selections and follows them, so this reference stays valid while
    // the test moves between extensions.
    auto& page = *adapter.extensionPage();

    adapter.select(QStringLiteral("store-extension:w"));
    EXPECT_FALSE(page.isDamaged());
    EXPECT_FALSE(page.canReinstall());
    adapter.select(QStringLiteral("store-extension:lost"));
    EXPECT_TRUE(page.isDamaged());
    EXPECT_FALSE(page.canReinstall());
    // Without a source there is nothing to import from, so the call must do nothing even when made
    // directly, past the disabled offer.
    page.reinstall();
    EXPECT_TRUE(harness.importSources.empty());

    adapter.select(QStringLiteral("store-extension:notes"));
    EXPECT_EQ(page.title(), "notes (damaged)");
    EXPECT_TRUE(page.isDamaged());
    EXPECT_TRUE(page.canReinstall());
    EXPECT_EQ(page.reinstallStatus(), "");
    page.reinstall();
    ASSERT_EQ(harness.importSources.size(), 1U);
    // The source is passed on as an input request, the same form as text from the import field,
    // which is why the next check makes sure that the field itself was not filled.
    EXPECT_EQ(harness.importSources[0], ExtensionImportRequest::Source(ExtensionImportRequest::Input{"owner/notes"}));
    EXPECT_EQ(adapter.general()->storeImport()->input(), "") << "the import field is left as it was";
    // The import has started but the harness has not finished it, so the status is checked for
    // being present and not for its words.
    EXPECT_NE(page.reinstallStatus(), "");

    page.uninstall();
    EXPECT_EQ(adapter.removalTitle(), "Remove notes (damaged)?");
}

// Follows one import by hand: the harness stores the event handler and the completion callback,
// and the test calls them when it wants the next step. In between it checks the status line, the
// controls and the sidebar.
TEST(StoreImportSectionAdapterTests, TheSectionFollowsTheImportAndReloadsAfterIt) {
    SettingsHarness harness;
    SettingsViewAdapter adapter(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
    auto& section = *adapter.general()->storeImport();
    EXPECT_EQ(section.extensionsDirectoryDisplayPath(), "~/.kestrovane/extensions");
    EXPECT_EQ(section.statusKind(), "none");
    EXPECT_EQ(section.lastImportMessage(), "");

    // The field is still empty, so the attempt fails at once with a hint and no import is started;
    // at(0) further down therefore belongs to the real import.
    section.importInput();
    EXPECT_EQ(section.statusKind(), "failed");
    EXPECT_EQ(section.statusText(), "Enter a supported extension link or folder path.");

    section.setInput(QStringLiteral("~/extensions/weather"));
    EXPECT_TRUE(section.isImportButtonEnabled());
    section.importInput();
    // The controls are already off before the first event arrives, so a second import cannot be
    // started in that gap.
    EXPECT_FALSE(section.areImportControlsEnabled());
    harness.importHandlers.at(0)(StoreImportEvent::Started{"Importing extension...", "", {}});
    EXPECT_EQ(section.statusText(), "Importing extension...");

    // A refresh during an import reloads the store and the snapshot, and it must not reset the
    // running import's status.
    section.refresh();
    EXPECT_EQ(harness.calls, (std::vector<std::string>{"reloadStore", "refresh"}));
    EXPECT_EQ(section.statusKind(), "importing") << "a refresh leaves the import alone";

    // The success event and the completion are separate steps. The harness's message and installed
    // list are filled in between, because the completion is what makes the model reload and find
    // the new extension.
    harness.importHandlers.at(0)(StoreImportEvent::Succeeded{{}, "Imported Weather", {}});
    harness.storeImportMessage = "Imported Weather";
    harness.installed = {extension("weather")};
    harness.importCompletions.at(0)();
    EXPECT_EQ(section.statusKind(), "succeeded");
    EXPECT_EQ(section.statusText(), "Imported Weather");
    // The store also holds "Imported Weather" as its last message, so showing both would print the
    // same sentence twice.
    EXPECT_EQ(section.lastImportMessage(), "") << "the outcome is told once, on the status line";
    EXPECT_EQ(adapter.visibleExtensions().size(), 1);
}

// The two folder buttons have a failure text each, but one at most is filled: a new attempt on
// either row replaces what the last attempt left.
TEST(StoreImportSectionAdapterTests, AFolderThatDoesNotOpenSaysWhyOnItsOwnRow) {
    SettingsHarness harness;
    SettingsViewAdapter adapter(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
    auto& section = *adapter.general()->storeImport();
    harness.folderFailure = "No file manager is installed to open folders.";

    section.openImportsDirectory();
    EXPECT_EQ(section.importsFolderFailure(), "No file manager is installed to open folders.");
    EXPECT_EQ(section.extensionsFolderFailure(), "");
    section.openExtensionsDirectory();
    EXPECT_EQ(section.extensionsFolderFailure(), "No file manager is installed to open folders.");
    EXPECT_EQ(section.importsFolderFailure(), "") << "only the last button's failure shows";

    // With the cause gone, the same button is pressed again; a folder that opens must also clear
    // its old message.
    harness.folderFailure = std::nullopt;
    section.openExtensionsDirectory();
    EXPECT_EQ(section.extensionsFolderFailure(), "");
}
