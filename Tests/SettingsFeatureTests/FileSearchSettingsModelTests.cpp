/*
 * Checks that FileSearchSettingsModel turns each accepted edit into one save, one hook call and
 * one change signal, and each refused edit into none of them. The pane joins the model to a
 * recording store, a chooser that answers at once and a hook that compares the store with the
 * model. Tests edit through the model, or write to the store directly and then call reload(),
 * which takes over what is stored without saving it back.
 */
#include "SettingsFeature/FileSearchSettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Entries = std::vector<std::string>;

// The store comes before the model because the model's client is made from it during construction,
// and the hooks use the members above through this.
struct FileSearchPane {
    RecordingPreferences<FileSearchPreferences> store{FileSearchPreferenceDefaults::preferences()};
    int hooks = 0;
    // What the chooser answers; left empty, it acts as a cancelled chooser.
    std::optional<std::string> chosen;
    FileSearchSettingsModel model{
        store.client<FileSearchPreferencesClient>(),
        [this](OnceCallable<void(std::optional<std::string>)> completion) { completion(chosen); },
        [this] {
            // The launcher hears after the save.
            EXPECT_EQ(store.stored, model.preferences());
            ++hooks;
        }};
};

} // namespace

TEST(FileSearchSettingsModelTests, AcceptedEditsSaveAndSignalOnceWhileRefusedOnesChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(FileSearchPane&)> edit;
        bool accepted;
    };
    // Accepted does not mean changed: removing an absent pattern or setting the same flag again
    // still saves. Patterns are trimmed before they are compared, so " node_modules " counts as
    // already present. The path "/home/user" is accepted as a scope, while "~" is refused because
    // the defaults hold it.
    const std::vector<Case> cases = {
        {"pattern with blanks", [](auto& pane) { pane.model.addIgnorePattern("  build \n"); }, true},
        {"present pattern", [](auto& pane) { pane.model.addIgnorePattern(" node_modules "); }, false},
        {"blank pattern", [](auto& pane) { pane.model.addIgnorePattern("   "); }, false},
        {"absent pattern removed", [](auto& pane) { pane.model.removeIgnorePattern("absent"); }, true},
        {"cancelled chooser", [](auto& pane) { pane.model.addSearchScope(); }, false},
        {"home by path",
         [](auto& pane) {
             pane.chosen = "/home/user";
             pane.model.addSearchScope();
         },
         true},
        {"scope present",
         [](auto& pane) {
             pane.chosen = "~";
             pane.model.addSearchScope();
         },
         false},
        {"same flag again", [](auto& pane) { pane.model.setUseIgnoreFiles(true); }, true},
        {"defaults again", [](auto& pane) { pane.model.resetSearchScopes(); }, true},
        {"search off", [](auto& pane) { pane.model.setEnabled(false); }, true},
    };
    for (const auto& [name, edit, accepted] : cases) {
        FileSearchPane pane;
        SignalCounter notifications(pane.model.preferencesChanged);
        edit(pane);
        const auto count = accepted ? 1 : 0;
        EXPECT_EQ((std::tuple{pane.store.saves, pane.hooks, notifications.count()}), (std::tuple{count, count, count}))
            << name;
    }
}

TEST(FileSearchSettingsModelTests, StoredListsAreCleanedByTheNextEditAndTheLastScopeStays) {
    FileSearchPane pane;
    pane.store.stored.searchScopes = {"~", " ~", "", "/srv"};
    pane.model.reload();
    // Reading keeps the stored list exactly as it is, blanks and duplicates included.
    EXPECT_EQ(pane.model.preferences().searchScopes, (Entries{"~", " ~", "", "/srv"}));
    // An edit of an unrelated flag cleans the list too: " ~" trims to a second "~" and is dropped,
    // the empty entry goes, and "~" and "/srv" remain.
    pane.model.setIncludeHiddenFiles(true);
    EXPECT_EQ(pane.store.stored.searchScopes, (Entries{"~", "/srv"}));

    pane.model.removeSearchScope("~");
    EXPECT_EQ(pane.store.stored.searchScopes, (Entries{"/srv"}));
    // The last scope cannot be removed. The hook count of 2 below comes from the flag edit and the
    // first removal only.
    pane.model.removeSearchScope("/srv");
    EXPECT_EQ(pane.store.stored.searchScopes, (Entries{"/srv"}));
    EXPECT_EQ(pane.hooks, 2);

    pane.model.addIgnorePattern("mine");
    pane.model.resetIgnorePatterns();
    EXPECT_EQ(pane.store.stored.ignorePatterns, FileSearchPreferenceDefaults::ignorePatterns());
}

TEST(FileSearchSettingsModelTests, TheReloadSetterStaysSilentWhenNothingChanged) {
    FileSearchPane pane;
    SignalCounter notifications(pane.model.preferencesChanged);
    pane.model.reload();
    EXPECT_EQ(notifications.count(), 0);
    pane.store.stored.includeHiddenFiles = true;
    pane.model.reload();
    // A reload that finds a difference signals once but neither saves nor calls the hook, since
    // the value came from the store.
    EXPECT_EQ((std::tuple{notifications.count(), pane.store.saves, pane.hooks}), (std::tuple{1, 0, 0}));
}
