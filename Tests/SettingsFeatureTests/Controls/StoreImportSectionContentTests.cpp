/*
 * Checks the status line, button states and last import row that the Store import section derives
 * from an import model. A harness gives the model a fake importer that stores its callbacks, so an
 * import stays running until the test sends an event. Tests drive the model, send events through
 * the stored handler and then build fresh content from the model. An import has to be started
 * before a handler can be used, since the list is empty until then.
 */
#include "SettingsFeature/Controls/StoreImportSectionContent.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

namespace {

using StatusKind = StoreImportSectionContent::StatusKind;

// An import model whose imports never end by themselves.
struct ImportHarness {
    // Holds one entry per import the model hands over, in starting order; the tests use entry 0
    // because they start a single import.
    std::vector<std::function<void(const StoreImportEvent&)>> handlers;
    // Kept but not called, so state changes seen in the tests come from model calls and events,
    // not from an importer finishing.
    std::vector<OnceCallable<void()>> completions;
    // The first lambda captures this, so a harness must stay where it was built; a copy or move
    // would keep writing to the old object's lists. The model is declared after the lists and is
    // therefore destroyed before them. The second callback answers at once with no value.
    ExtensionImportModel model{
        [this](const ExtensionImportRequest::Source&, std::function<void(const StoreImportEvent&)> onEvent,
               CancellationToken, OnceCallable<void()> completion) {
            handlers.push_back(std::move(onEvent));
            completions.push_back(std::move(completion));
        },
        [](OnceCallable<void(std::optional<std::string>)> completion) { completion(std::nullopt); }};

    // Builds the content anew from the model's current state, so call it again after each change;
    // an earlier result does not update itself.
    StoreImportSectionContent content() const { return StoreImportSectionContent::make(model); }
};

} // namespace

TEST(StoreImportSectionContentTests, EachStateHasItsLine) {
    struct Case {
        const char* name;
        // Brings a fresh harness into the state under test through model calls and importer
        // events.
        std::function<void(ImportHarness&)> reach;
        StatusKind kind;
        std::string text;
    };
    const std::vector<Case> cases{
        {"idle", [](ImportHarness&) {}, StatusKind::none, ""},
        {"rejected", [](ImportHarness& harness) { harness.model.importInput(); }, StatusKind::failed,
         "Enter a supported extension link or folder path."},
        {"preparing", [](ImportHarness& harness) { harness.model.importFromClipboard(); }, StatusKind::importing,
         "Preparing extension…"},
        {"started",
         [](ImportHarness& harness) {
             harness.model.importFromClipboard();
             // Until this event arrives the line says "Preparing extension…"; afterwards it shows
             // the event's own text.
             harness.handlers[0](StoreImportEvent::Started{"Importing extension...", "", {}});
         },
         StatusKind::importing, "Importing extension..."},
        {"cancelling",
         [](ImportHarness& harness) {
             harness.model.importFromClipboard();
             harness.model.cancel();
         },
         StatusKind::cancelling, "Cancelling import…"},
        {"cancelled",
         [](ImportHarness& harness) {
             harness.model.importFromClipboard();
             harness.model.cancel();
             // The cancel has to come first: it makes this failure read as cancelled, where the
             // same kind of event without it reads as failed. Cancelling alone leaves the section
             // in the cancelling state until the importer reports back.
             harness.handlers[0](StoreImportEvent::Failed{"Import cancelled.", {}});
         },
         StatusKind::cancelled, "Import cancelled."},
        {"succeeded",
         [](ImportHarness& harness) {
             harness.model.importFromClipboard();
             harness.handlers[0](StoreImportEvent::Succeeded{{}, "Imported Weather", {}});
         },
         StatusKind::succeeded, "Imported Weather"},
        {"incomplete",
         [](ImportHarness& harness) {
             StoreExtensionCommand missing{.name = "search", .title = "Search", .mode = "view"};
             // One blocked command is enough to turn a Succeeded event into incomplete instead of
             // succeeded.
             missing.nativeRuntime = RaycastCommandBlocks::blocked("Its source file is missing.");
             harness.model.importFromClipboard();
             harness.handlers[0](StoreImportEvent::Succeeded{
                 {.commands = {missing}}, "Imported Weather, but its command cannot run.", {}});
         },
         StatusKind::incomplete, "Imported Weather, but its command cannot run."},
        {"failed",
         [](ImportHarness& harness) {
             harness.model.importFromClipboard();
             harness.handlers[0](StoreImportEvent::Failed{"package.json is missing.", {}});
         },
         StatusKind::failed, "package.json is missing."},
    };
    for (const auto& item : cases) {
        // A new harness per row keeps the state and stored handlers of one import out of the next.
        ImportHarness harness;
        item.reach(harness);
        const auto content = harness.content();
        EXPECT_EQ(content.statusKind, item.kind) << item.name;
        EXPECT_EQ(content.statusText, item.text) << item.name;
        // Cancelling still counts as busy, because the import has not ended until the importer
        // says so.
        const bool isBusy = item.kind == StatusKind::importing || item.kind == StatusKind::cancelling;
        EXPECT_EQ(content.areImportControlsEnabled, !isBusy) << item.name;
    }
    EXPECT_EQ(StoreImportSectionContent::name(StatusKind::cancelling), "cancelling");
    EXPECT_EQ(StoreImportSectionContent::name(StatusKind::incomplete), "incomplete");
}

TEST(StoreImportSectionContentTests, ImportWaitsForTextAndForTheRunningImport) {
    ImportHarness harness;
    EXPECT_FALSE(harness.content().isImportButtonEnabled);
    // Whitespace alone does not count as text, so the button stays disabled.
    harness.model.setInput(" \n\t");
    EXPECT_FALSE(harness.content().isImportButtonEnabled);
    harness.model.setInput(" ~/extensions/weather ");
    EXPECT_TRUE(harness.content().isImportButtonEnabled);
    harness.model.importInput();
    EXPECT_FALSE(harness.content().isImportButtonEnabled);
    harness.handlers[0](StoreImportEvent::Failed{"No package.json.", {}});
    // The button also needs text, so this shows that the input survives a failed import and can be
    // tried again.
    EXPECT_TRUE(harness.content().isImportButtonEnabled) << "the failure ends the busy state";
    EXPECT_TRUE(harness.content().areImportControlsEnabled);
}

TEST(StoreImportSectionContentTests, LastImportRowGivesWayToTheStatusLine) {
    ImportHarness harness;
    EXPECT_EQ(harness.content().lastImportRow(""), "");
    EXPECT_EQ(harness.content().lastImportRow("Imported Weather"), "Imported Weather")
        << "an import made elsewhere shows while this section has told of none";
    harness.model.importFromClipboard();
    // The status line reads "Preparing extension…" at this point, so the row gives way to a
    // running import even when the two texts differ.
    EXPECT_EQ(harness.content().lastImportRow("Importing extension..."), "") << "the progress is told once";
    harness.handlers[0](StoreImportEvent::Failed{"The folder ~/x has no package.json.", {}});
    EXPECT_EQ(harness.content().lastImportRow("The folder ~/x has no package.json."), "")
        << "the failure is told once, on the status line";
}
