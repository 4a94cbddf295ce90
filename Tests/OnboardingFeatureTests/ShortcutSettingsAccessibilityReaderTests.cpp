/*
 * Checks how a settings window on the accessibility bus becomes an arrow target with guidance, or
 * nothing to show. A test builds a page by hand or replays a recorded one into an in-memory tree.
 * Then read() walks the focused window, and the static inspection() weighs that reading against
 * who holds Ctrl+Space and the desktop's vocabulary. Two tests call walk() directly to see its
 * limits and the names it builds. Time comes from a fake clock, so the time budget is tested
 * without waiting.
 */
#include "OnboardingFeature/ShortcutSettingsAccessibilityReader.hpp"

#include "Support/Accessibility/AccessibilityTreeRecording.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScreenRectPrinting.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

using Reader = ShortcutSettingsAccessibilityReader;
using Node = InMemoryAccessibilityTree::Node;
using NodeId = InMemoryAccessibilityTree::NodeId;
using Guidance = ShortcutSettingsGuidance;

// Spans x 100 to 700 and y 100 to 600. The frames made up in these tests are screen coordinates
// chosen to lie inside it, except where a case wants one outside.
const ScreenRect windowFrame{100, 100, 600, 500};

} // namespace

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of
// ShortcutSettingsReading, which does not look into an unnamed namespace; hence the gap between
// the two anonymous blocks. Guidance prints as the index of its alternative only, so two
// ReleaseShortcut values for different reservations look alike in a failure message.
void PrintTo(const ShortcutSettingsReading& inspection, std::ostream* out) {
    if (const auto* anchor = inspection.as<ShortcutSettingsAnchor>()) {
        *out << "anchor window ";
        PrintTo(anchor->window, out);
        *out << " target ";
        PrintTo(anchor->target, out);
        *out << " guidance " << anchor->guidance.value.index();
    } else {
        *out << (inspection.is<ShortcutSettingsReading::NotVisible>() ? "notVisible" : "permissionRequired");
    }
}

namespace {

// Fills only the first label and leaves the others unset. Without a frame the element can still
// hold children, as the Components list does.
Node node(AccessibilityRole role, std::string name, std::optional<ScreenRect> frame = std::nullopt) {
    Node built;
    built.role = role;
    built.labels[0] = std::move(name);
    built.frame = frame;
    return built;
}

// `checked` without a value stands for a mixed box, neither ticked nor unticked.
Node box(std::string name, std::optional<bool> checked, ScreenRect frame) {
    auto built = node(AccessibilityRole::checkBox, std::move(name), frame);
    built.isChecked = checked;
    return built;
}

// A vocabulary of the shape KDE's Shortcuts page has, with the Done words to test.
ShortcutSettingsVocabulary pageVocabulary() {
    // The catalogue is copied before its Done words are replaced, so the words under test stay
    // fixed here and the shared vocabulary is left alone.
    auto vocabulary = ShortcutSettingsVocabulary::kde();
    vocabulary.doneWords = {"done", "ok", "apply"};
    return vocabulary;
}

// A Settings program on the in-memory bus, its focused window at `windowFrame`.
struct Settings {
    // The defaults make a window that the KDE vocabulary accepts. Tests for GNOME pass their own
    // program name, since a program that the vocabulary does not know is not read at all.
    explicit Settings(AccessibilityRole windowRole = AccessibilityRole::window,
                      std::string title = "Shortcuts — System Settings",
                      const std::string& program = "systemsettings") {
        application = tree.addApplication(program, 42);
        window = tree.add(application, node(windowRole, std::move(title), windowFrame));
        // Needed for a reading: without a focused window the reader stops before it asks for a
        // single role.
        tree.setFocusedWindow(application, window);
    }

    // Runs both halves the way the recorded tests do, with a new Reader each time. A read that was
    // cancelled or ran out of time still goes through inspection(), which answers NotVisible for
    // it.
    [[nodiscard]] ShortcutSettingsReading inspect(ShortcutReservation reservation,
                                                  const ShortcutSettingsVocabulary& vocabulary,
                                                  const CancellationToken& token = {}) {
        Reader reader(tree, clock, vocabulary);
        return Reader::inspection(reader.read(token), reservation, vocabulary);
    }

    // KDE's page: components on the left, KRunner's shortcut as a check box on the right.
    NodeId krunnerPage(bool krunnerSelected, std::optional<bool> checked, std::string keys = "Ctrl+Space") {
        // The tree built here is window > Components > KWin and KRunner, then window > Run command
        // > check box and key label, then window > Apply. That is 8 elements with the window, a
        // count that the time budget test builds on.
        const auto components = tree.add(window, node(AccessibilityRole::other, "Components"));
        auto kwin = node(AccessibilityRole::row, "KWin", ScreenRect{110, 120, 200, 30});
        tree.add(components, kwin);
        auto krunner = node(AccessibilityRole::row, "KRunner", ScreenRect{110, 150, 200, 30});
        krunner.isSelected = krunnerSelected;
        krunnerRow = tree.add(components, krunner);
        const auto row = tree.add(window, node(AccessibilityRole::row, "Run command", ScreenRect{320, 150, 360, 30}));
        // The box has no name of its own and takes its meaning from the key text beside it in the
        // row. Passing other `keys`, such as "Alt+F2", therefore leaves the page without a
        // Ctrl+Space box.
        ctrlSpaceBox = tree.add(row, box("", checked, ScreenRect{330, 155, 20, 20}));
        tree.add(row, node(AccessibilityRole::label, std::move(keys), ScreenRect{360, 155, 100, 20}));
        // The Apply button's id is returned so that a test can rename it and take away the page's
        // only Done button.
        return tree.add(window, node(AccessibilityRole::button, "Apply", ScreenRect{600, 560, 80, 30}));
    }

    FakeClock clock;
    InMemoryAccessibilityTree tree;
    NodeId application = 0;
    NodeId window = 0;
    NodeId krunnerRow = 0;
    NodeId ctrlSpaceBox = 0;
};

ShortcutSettingsReading anchorAt(const ScreenRect& target, Guidance guidance) {
    return ShortcutSettingsAnchor{windowFrame, target, std::move(guidance)};
}

TEST(ShortcutSettingsAccessibilityReaderTests, NormalizedLabelDropsSpacesAndInvisibleMarks) {
    // The spaces, the tab, the left-to-right mark U+200E and the closing isolate U+2069 all go,
    // while letter case and the plus sign stay. Ignoring case is left to the comparison, not done
    // here.
    EXPECT_EQ(Reader::normalizedLabel(" View and\tCustomize\u200e Shortcuts\u2069 "), "ViewandCustomizeShortcuts");
    EXPECT_EQ(Reader::normalizedLabel("Strg+Leertaste"), "Strg+Leertaste");
}

TEST(ShortcutSettingsAccessibilityReaderTests, CtrlSpaceLabelsInEveryCatalogueAndNoOtherModifier) {
    struct Case {
        std::string_view label;
        bool isCtrlSpace;
    };
    // The shortcut may stand after other text, as in "Run command Ctrl+Space", and in another
    // language, as in "Strg+Leertaste". A second modifier makes it a different shortcut wherever
    // it stands: "Shift+Ctrl+Space" has it in front, "Ctrl+Alt+Space" in the middle.
    for (const auto& [label, isCtrlSpace] : std::initializer_list<Case>{
             {"Ctrl+Space", true},
             {"ctrl + space", true},
             {"Run command Ctrl+Space", true},
             {"Strg+Leertaste", true},
             {"Ctrl+Espacio", true},
             {"\u200eCtrl+Espaço", true},
             {"Shift+Ctrl+Space", false},
             {"Ctrl+Alt+Space", false},
             {"Umschalt+Strg+Leertaste", false},
             {"Meta+Ctrl+Space", false},
             {"Super+Space", false},
             {"Disabled", false},
         }) {
        EXPECT_EQ(Reader::isCommandSpaceLabel(label), isCtrlSpace) << label;
    }
}

// What the recorded GNOME Settings 43 shows, step by step. GTK 4 reports frames relative
// to the window, so the window is taken where the recordings put it.
TEST(ShortcutSettingsAccessibilityReaderTests, RecordedGnomeSettingsLeadFromTheRowToTheSectionToTheShortcut) {
    struct Case {
        std::string_view recording;
        ShortcutReservation reservation;
        std::optional<Guidance> guidance;
        ScreenRect target;
    };
    const auto& gnome = ShortcutSettingsVocabulary::gnome();
    // The recording shows which step the user is at, and the reservation picks the row. On
    // gnome-sections, `system` leads to the row at y 394 and `spotlightFinder` to the one at y
    // 174. On gnome-custom-shortcuts, `system` finds its shortcut in the open section and asks for
    // its release, while `spotlightSearch` is sent to another section.
    for (const auto& [recording, reservation, guidance, target] : std::initializer_list<Case>{
             {"gnome-keyboard", ShortcutReservation::system, Guidance::KeyboardSettings{}, {346, 666, 543, 50}},
             {"gnome-sections", ShortcutReservation::system, Guidance::Spotlight{}, {26, 394, 538, 50}},
             {"gnome-sections", ShortcutReservation::spotlightFinder, Guidance::Spotlight{}, {26, 174, 538, 50}},
             // The settings daemon's holder shows in a section the dialog is not showing.
             {"gnome-custom-shortcuts",
              ShortcutReservation::spotlightSearch,
              Guidance::Spotlight{},
              {26, 238, 538, 50}},
             {"gnome-custom-shortcuts",
              ShortcutReservation::system,
              Guidance::ReleaseShortcut{ShortcutReservation::system},
              {14, 61, 562, 50}},
         }) {
        // A new tree for each case, so that elements replayed for one recording cannot be found
        // while reading the next.
        InMemoryAccessibilityTree tree;
        const auto recorded = AccessibilityTreeRecording::load(
            std::string(KESTROVANE_FIXTURES_DIR) + "/SettingsAccessibility/" + std::string(recording) + ".json");
        AccessibilityTreeRecording::replay(tree, recorded.at("window"), "gnome-control-center", 7);
        FakeClock clock;
        Reader reader(tree, clock, gnome);
        const auto reading = reader.read({});
        // Stops the test here if nothing was read; the pointers taken from the inspection below
        // rest on the same kind of check.
        ASSERT_TRUE(reading) << recording;
        const auto inspection = Reader::inspection(reading, reservation, gnome);
        ASSERT_TRUE(inspection.is<ShortcutSettingsAnchor>()) << recording;
        EXPECT_EQ(inspection.as<ShortcutSettingsAnchor>()->guidance, *guidance) << recording;
        EXPECT_EQ(inspection.as<ShortcutSettingsAnchor>()->target, target) << recording;
    }
}

// Released in GNOME, the row reads "Disabled": only a free key leads to Close.
TEST(ShortcutSettingsAccessibilityReaderTests, RecordedGnomeRowReleasedLeadsToCloseOnlyWhenTheKeyIsFree) {
    auto recorded = AccessibilityTreeRecording::load(std::string(KESTROVANE_FIXTURES_DIR) +
                                                     "/SettingsAccessibility/gnome-custom-shortcuts.json");
    // Editing the dumped text changes the label wherever it occurs in the recording, without
    // having to know where in the JSON it sits.
    auto text = recorded.dump();
    // Each pass replaces the 10 characters of "Ctrl+Space" and searches again from the start. The
    // loop ends because "Disabled" does not contain the text being searched for.
    for (auto at = text.find("Ctrl+Space"); at != std::string::npos; at = text.find("Ctrl+Space")) {
        text.replace(at, 10, "Disabled");
    }
    const auto& gnome = ShortcutSettingsVocabulary::gnome();
    // Both rounds read the same page, so only the reservation can make the difference. With
    // `unknown`, a row reading "Disabled" is no proof that the key is free, and no arrow is shown.
    for (const auto reservation : {ShortcutReservation::none, ShortcutReservation::unknown}) {
        InMemoryAccessibilityTree tree;
        AccessibilityTreeRecording::replay(tree, nlohmann::json::parse(text).at("window"), "gnome-control-center", 7);
        FakeClock clock;
        Reader reader(tree, clock, gnome);
        const auto inspection = Reader::inspection(reader.read({}), reservation, gnome);
        if (reservation == ShortcutReservation::none) {
            // The window starts at 0, 0 because GTK 4 frames are relative to it. The Close button,
            // x 555 to 579, lies within its width of 590.
            EXPECT_EQ(inspection, ShortcutSettingsReading(ShortcutSettingsAnchor{
                                      {0, 0, 590, 470}, {555, 11, 24, 24}, Guidance::ApplyChanges{}}));
        } else {
            EXPECT_EQ(inspection, ShortcutSettingsReading(ShortcutSettingsReading::NotVisible{}));
        }
    }
}

// KDE System Settings 5.27 shows its Shortcuts page's components and keys in a Qt Quick
// widget that the accessibility bus does not reach: only the page's window and buttons
// read, in screen coordinates. A held key gives no arrow; a free one leads to Apply.
TEST(ShortcutSettingsAccessibilityReaderTests, RecordedKdeShortcutsPageLeadsToApplyOnceTheKeyIsFree) {
    const auto recorded = AccessibilityTreeRecording::load(std::string(KESTROVANE_FIXTURES_DIR) +
                                                           "/SettingsAccessibility/kde-shortcuts.json");
    const auto& kde = ShortcutSettingsVocabulary::kde();
    // With no readable rows or check boxes, the reservation is the only sign of whether the key is
    // free. While it is held there is nothing on the page to point at.
    for (const auto reservation : {ShortcutReservation::spotlightSearch, ShortcutReservation::none}) {
        InMemoryAccessibilityTree tree;
        AccessibilityTreeRecording::replay(tree, recorded.at("window"), "systemsettings", 9);
        FakeClock clock;
        Reader reader(tree, clock, kde);
        const auto inspection = Reader::inspection(reader.read({}), reservation, kde);
        if (reservation == ShortcutReservation::none) {
            EXPECT_EQ(inspection, ShortcutSettingsReading(ShortcutSettingsAnchor{
                                      {213, 178, 1020, 700}, {1143, 839, 84, 33}, Guidance::ApplyChanges{}}));
        } else {
            EXPECT_TRUE(inspection.is<ShortcutSettingsReading::NotVisible>());
        }
    }
}

TEST(ShortcutSettingsAccessibilityReaderTests, PageDecisionFollowsComponentCheckBoxAndApply) {
    struct Case {
        std::string_view description;
        bool krunnerSelected;
        // No value means a mixed box, which is taken neither as held nor as released.
        std::optional<bool> checked;
        ShortcutReservation reservation;
        std::optional<Guidance> guidance; // none: not visible
        ScreenRect target;
    };
    // These three frames repeat the ones in krunnerPage() and must change together with them.
    const ScreenRect krunner{110, 150, 200, 30};
    const ScreenRect ctrlSpace{330, 155, 20, 20};
    const ScreenRect apply{600, 560, 80, 30};
    // The component comes first: with KRunner not selected the arrow goes to its row, even though
    // a ticked Ctrl+Space box is on the page. Once it is selected the box decides. Ticked asks for
    // a release, and an unknown holder is then named as `system`. Unticked leads to Apply even
    // when the reservation is unknown.
    for (const auto& [description, selected, checked, reservation, guidance, target] : std::initializer_list<Case>{
             {"another component shown", false, true, ShortcutReservation::spotlightSearch, Guidance::Spotlight{},
              krunner},
             {"ticked", true, true, ShortcutReservation::spotlightSearch,
              Guidance::ReleaseShortcut{ShortcutReservation::spotlightSearch}, ctrlSpace},
             {"unticked, whatever the inspector says", true, false, ShortcutReservation::unknown,
              Guidance::ApplyChanges{}, apply},
             {"mixed", true, std::nullopt, ShortcutReservation::spotlightSearch, std::nullopt, {}},
             {"unknown holder, ticked", true, true, ShortcutReservation::unknown,
              Guidance::ReleaseShortcut{ShortcutReservation::system}, ctrlSpace},
         }) {
        Settings settings;
        settings.krunnerPage(selected, checked);
        const auto inspection = settings.inspect(reservation, pageVocabulary());
        if (guidance) {
            EXPECT_EQ(inspection, anchorAt(target, *guidance)) << description;
        } else {
            EXPECT_EQ(inspection, ShortcutSettingsReading(ShortcutSettingsReading::NotVisible{})) << description;
        }
    }
}

TEST(ShortcutSettingsAccessibilityReaderTests, FreeKeyLeadsToApplyOnlyWhenTheInspectorSaysNone) {
    for (const auto reservation : {ShortcutReservation::none, ShortcutReservation::unknown}) {
        Settings settings;
        // The row now reads "Alt+F2", so its ticked box says nothing about Ctrl+Space and the
        // reservation has to decide alone.
        settings.krunnerPage(true, true, "Alt+F2");
        const auto inspection = settings.inspect(reservation, pageVocabulary());
        if (reservation == ShortcutReservation::none) {
            EXPECT_EQ(inspection, anchorAt({600, 560, 80, 30}, Guidance::ApplyChanges{}));
        } else {
            EXPECT_TRUE(inspection.is<ShortcutSettingsReading::NotVisible>());
        }
    }
}

TEST(ShortcutSettingsAccessibilityReaderTests, DoneButtonIsMatchedByWholeWord) {
    // Spaces around the name and letter case do not matter, and a Done word may be one of several,
    // as in "Apply changes". "Applying" only begins with one, and "Done!" fails because the
    // punctuation counts as part of the word.
    for (const auto& [name, found] : std::initializer_list<std::pair<std::string, bool>>{
             {"OK", true}, {"Done!", false}, {"  done  ", true}, {"Apply changes", true}, {"Applying", false}}) {
        Settings settings;
        // With Apply renamed, the button added next is the only one that can match. The unticked
        // box has already brought the page to its last step, so an anchor appears exactly when
        // that name is accepted.
        settings.tree.node(settings.krunnerPage(true, false)).labels[0] = "Reset";
        settings.tree.add(settings.window, node(AccessibilityRole::button, name, ScreenRect{500, 560, 80, 30}));
        const auto inspection = settings.inspect(ShortcutReservation::none, pageVocabulary());
        EXPECT_EQ(inspection.is<ShortcutSettingsAnchor>(), found) << name;
    }
}

TEST(ShortcutSettingsAccessibilityReaderTests, TwoCheckBoxesInOneRowAreLabelledByTheirOwnText) {
    Settings settings;
    // The first row holds the one real Ctrl+Space box, and it is unticked. If the ticked boxes
    // added below took the second row's name as their own, the answer would turn into
    // ReleaseShortcut.
    settings.krunnerPage(true, false);
    const auto row =
        settings.tree.add(settings.window, node(AccessibilityRole::row, "Ctrl+Space", ScreenRect{320, 200, 360, 30}));
    settings.tree.add(row, box("Default", true, {330, 205, 20, 20}));
    settings.tree.add(row, box("Custom", true, {360, 205, 20, 20}));
    // Neither box is labelled Ctrl+Space by the shared row: the unticked one decides.
    EXPECT_EQ(settings.inspect(ShortcutReservation::spotlightSearch, pageVocabulary()),
              anchorAt({600, 560, 80, 30}, Guidance::ApplyChanges{}));
}

TEST(ShortcutSettingsAccessibilityReaderTests, KeyboardPageButtonMatchesDespiteSpacesCaseAndMarks) {
    struct Case {
        std::string name;
        ScreenRect frame;
        bool found;
    };
    // Case, spacing and the invisible mark U+200F are ignored, but the whole phrase is needed:
    // "Customize" alone does not match. The row at x 800 has the right name, yet it lies beyond
    // the window's right edge at 700, so no arrow may point there.
    for (const auto& [name, frame, found] : std::initializer_list<Case>{
             {"View and Customize Shortcuts", {150, 400, 300, 40}, true},
             {"  view AND customize\u200f shortcuts ", {150, 400, 300, 40}, true},
             {"Tastenkombinationen anzeigen und anpassen", {150, 400, 300, 40}, true},
             {"View and Customize Shortcuts", {800, 700, 300, 40}, false}, // outside the window
             {"Customize", {150, 400, 300, 40}, false},
         }) {
        Settings settings(AccessibilityRole::window, "Settings", "gnome-control-center");
        settings.tree.add(settings.window, node(AccessibilityRole::row, name, frame));
        const auto inspection = settings.inspect(ShortcutReservation::system, ShortcutSettingsVocabulary::gnome());
        if (found) {
            EXPECT_EQ(inspection, anchorAt(frame, Guidance::KeyboardSettings{})) << name;
        } else {
            EXPECT_TRUE(inspection.is<ShortcutSettingsReading::NotVisible>()) << name;
        }
    }
}

TEST(ShortcutSettingsAccessibilityReaderTests, NothingIsReadOfAMinimisedMissingOrUnfocusedProgram) {
    Settings minimised;
    minimised.krunnerPage(true, true);
    // Changed after the page is built, so the page itself would give an anchor and only the
    // minimised state can hide it.
    minimised.tree.node(minimised.window).isMinimized = true;
    EXPECT_TRUE(minimised.inspect(ShortcutReservation::spotlightSearch, pageVocabulary())
                    .is<ShortcutSettingsReading::NotVisible>());

    Settings unfocused;
    unfocused.krunnerPage(true, true);
    unfocused.tree.setFocusedWindow(unfocused.application, std::nullopt);
    EXPECT_TRUE(unfocused.inspect(ShortcutReservation::spotlightSearch, pageVocabulary())
                    .is<ShortcutSettingsReading::NotVisible>());
    // Zero role reads shows that the reader gave up before the walk, not that it walked the page
    // and found nothing.
    EXPECT_EQ(unfocused.tree.roleReads(), 0U);

    // The program is "systemsettings" while the vocabulary is GNOME's. The mismatch is noticed
    // before any role is read, so other programs' windows are not walked.
    Settings otherProgram;
    otherProgram.krunnerPage(true, true);
    EXPECT_TRUE(otherProgram.inspect(ShortcutReservation::spotlightSearch, ShortcutSettingsVocabulary::gnome())
                    .is<ShortcutSettingsReading::NotVisible>());
    EXPECT_EQ(otherProgram.tree.roleReads(), 0U);
}

TEST(ShortcutSettingsAccessibilityReaderTests, WalkOverItsTimeBudgetOrCancelledSeesNothing) {
    Settings slow;
    slow.krunnerPage(true, true);
    // The target is read well before the second runs out; the walk still is abandoned.
    for (int filler = 0; filler < 20; ++filler) {
        slow.tree.add(slow.window, node(AccessibilityRole::other, "filler"));
    }
    // Each role read moves the fake clock on by 40 ms. The page's 8 elements alone would take 320
    // ms; with the 20 fillers one read each comes to 1120 ms, past the second allowed. A partial
    // walk must not be used, since what it missed could change the answer.
    slow.tree.setRoleReadHook([&slow] { slow.clock.advance(std::chrono::milliseconds(40)); });
    EXPECT_TRUE(
        slow.inspect(ShortcutReservation::spotlightSearch, pageVocabulary()).is<ShortcutSettingsReading::NotVisible>());

    Settings cancelled;
    cancelled.krunnerPage(true, true);
    const CancellationToken token;
    // Cancelled before the read starts, on a page that would otherwise give an anchor.
    token.cancel();
    EXPECT_TRUE(cancelled.inspect(ShortcutReservation::spotlightSearch, pageVocabulary(), token)
                    .is<ShortcutSettingsReading::NotVisible>());
}

TEST(ShortcutSettingsAccessibilityReaderTests, WalkIsBoundedByElementsChildrenAndDepth) {
    Settings wide;
    // Takes away the Apply button near the top, so that the only Done button left is the one
    // placed behind the long lists.
    wide.tree.node(wide.krunnerPage(true, false)).labels[0] = "Reset";
    // 8 lists of 64 rows fill the queue before the Apply button below them is reached.
    for (int list = 0; list < 8; ++list) {
        const auto holder = wide.tree.add(wide.window, node(AccessibilityRole::other, "list"));
        // 70 rows are more than the 64 that are taken from one parent, so this loop tests the
        // limit on children as well as the one on elements.
        for (int row = 0; row < 70; ++row) {
            wide.tree.add(holder, node(AccessibilityRole::other, "row"));
        }
    }
    const auto tail = wide.tree.add(wide.window, node(AccessibilityRole::other, "tail"));
    // The button has a valid name and frame, and the reservation below says the key is free.
    // NotVisible can therefore only mean that the walk ended before reaching it.
    wide.tree.add(tail, node(AccessibilityRole::button, "Apply", ScreenRect{600, 560, 80, 30}));
    Reader reader(wide.tree, wide.clock, pageVocabulary());
    const auto controls = reader.walk(wide.tree.element(wide.window), {});
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->size(), Reader::maximumElements);
    EXPECT_TRUE(wide.inspect(ShortcutReservation::none, pageVocabulary()).is<ShortcutSettingsReading::NotVisible>());

    Settings deep;
    auto parent = deep.window;
    // A single chain, one child per level, so that only the depth limit can end the walk. The
    // window is depth 0, and depths 0 to 18 make the 19 elements expected.
    for (int depth = 1; depth <= 20; ++depth) {
        parent = deep.tree.add(parent, node(AccessibilityRole::other, std::to_string(depth)));
    }
    Reader deepReader(deep.tree, deep.clock, pageVocabulary());
    // Children are read down to depth 17, so depth 18 is the deepest element seen.
    EXPECT_EQ(deepReader.walk(deep.tree.element(deep.window), {})->size(), 19U);
}

TEST(ShortcutSettingsAccessibilityReaderTests, NamesJoinEveryLabelCutTo256Characters) {
    Settings settings;
    Node labelled = node(AccessibilityRole::button, std::string(300, 'a'));
    // An empty label and an unset one are told apart: this one is set to empty text, while the
    // label at index 2 is never set.
    labelled.labels[1] = "";
    labelled.labels[3] = "apply-button";
    settings.tree.add(settings.window, labelled);
    Reader reader(settings.tree, settings.clock, pageVocabulary());
    const auto controls = reader.walk(settings.tree.element(settings.window), {});
    ASSERT_TRUE(controls);
    // The cut applies to each label, not to the joined name: 300 characters become 256 and
    // "apply-button" still follows whole. The two spaces come from the empty label, which keeps
    // its separator, while the unset one adds none.
    EXPECT_EQ(controls->at(1).name, std::string(256, 'a') + "  apply-button");
    // A parent is given as an index into the same list, where the window itself is element 0.
    EXPECT_EQ(controls->at(1).parent, 0U);
}

} // namespace
} // namespace kestrovane
