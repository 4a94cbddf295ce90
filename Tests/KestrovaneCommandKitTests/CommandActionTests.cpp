/*
 * Checks equality, hashing and case order of CommandAction, a variant type that holds one of many
 * launcher requests. Pairs of actions are compared both directly and through std::hash, since a
 * hashed container needs the two to agree. Other tests fix the position of cases within the
 * variant, typed access to the held value, and which kind of action gives out context values.
 */
#include "KestrovaneCommandKit/CommandAction.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

std::size_t hashOf(const CommandAction& action) {
    return std::hash<CommandAction>{}(action);
}

// Only the context varies between calls, so two requests built here differ in that field or not at
// all.
StoreExtensionCommandRequest storeRequest(std::map<std::string, std::string> context) {
    return {.importID = "raycast-github",
            .commandID = "my-issues",
            .reportPath = "/home/al/.kestrovane/raycast-imports/raycast-github/native-port-report.md",
            .context = std::move(context)};
}

} // namespace

// Equal actions must have equal hashes, or a hashed set would keep both and a lookup could miss. A
// std::map sorts by key, so the order of filling leaves no trace; an unordered container hashed in
// iteration order could break this.
TEST(CommandActionTests, EqualActionsHashAlike) {
    // Contexts filled in a different order are the same dictionary.
    std::map<std::string, std::string> forward;
    forward["scopeLoad"] = "refresh";
    forward["page"] = "2";
    std::map<std::string, std::string> backward;
    backward["page"] = "2";
    backward["scopeLoad"] = "refresh";

    // Both sides are built separately. The intent pair also pins the identifier that
    // LauncherConfettiIntent produces and that it carries no parameters.
    const std::vector<std::pair<CommandAction, CommandAction>> pairs = {
        {storeRequest(forward), storeRequest(backward)},
        {CommandAction::OpenStore{}, CommandAction::OpenStore{}},
        {LauncherConfettiIntent::intent(), CommandSemanticIntent{"launcher.confetti.show", {}}},
        {ExtensionImportRequest{ExtensionImportRequest::Input{"raycast/github"},
                                ExtensionImportRequest::Purpose::userImport, std::nullopt},
         ExtensionImportRequest{ExtensionImportRequest::Input{"raycast/github"},
                                ExtensionImportRequest::Purpose::userImport, std::nullopt}},
        {CommandAction::SaveTracking{"RR123456789AR", "Shoes"}, CommandAction::SaveTracking{"RR123456789AR", "Shoes"}},
    };
    for (const auto& [lhs, rhs] : pairs) {
        // The message gives the index of the held case, which tells the pairs apart when one
        // fails.
        EXPECT_EQ(lhs, rhs) << lhs.value.index();
        EXPECT_EQ(hashOf(lhs), hashOf(rhs)) << lhs.value.index();
    }
}

TEST(CommandActionTests, ActionsDifferingInCaseOrAnyPayloadFieldAreUnequal) {
    // Each pair differs in one respect. The order of process arguments counts, a missing value is
    // not an empty one (nullopt against ""), and two cases with the same payload stay different,
    // as OpenPath and RevealInFinder on /tmp/a show. The clipboard source and an empty typed input
    // are likewise distinct.
    const std::vector<std::pair<CommandAction, CommandAction>> pairs = {
        {URLLaunch{"https://example.com", std::nullopt}, URLLaunch{"https://example.com", "firefox.desktop"}},
        {ProcessLaunch{"/usr/bin/git", {"pull", "--rebase"}, std::nullopt},
         ProcessLaunch{"/usr/bin/git", {"--rebase", "pull"}, std::nullopt}},
        {ExtensionImportRequest{ExtensionImportRequest::Clipboard{}, ExtensionImportRequest::Purpose::userImport,
                                std::nullopt},
         ExtensionImportRequest{ExtensionImportRequest::Input{""}, ExtensionImportRequest::Purpose::userImport,
                                std::nullopt}},
        {ExtensionImportRequest{ExtensionImportRequest::Clipboard{}, ExtensionImportRequest::Purpose::userImport,
                                std::nullopt},
         ExtensionImportRequest{ExtensionImportRequest::Clipboard{}, ExtensionImportRequest::Purpose::catalogInstall,
                                std::nullopt}},
        {CommandAction::Noop{"Nothing to do"}, CommandAction::Noop{"Done"}},
        {CommandAction::OpenStore{}, CommandAction::OpenSchedule{}},
        {CommandAction::OpenPath{"/tmp/a"}, CommandAction::RevealInFinder{"/tmp/a"}}, // same payload, other case
        {CommandAction::SaveTracking{"RR1", std::nullopt}, CommandAction::SaveTracking{"RR1", ""}},
        {storeRequest({{"page", "1"}}), storeRequest({{"page", "2"}})},
    };
    for (const auto& [lhs, rhs] : pairs) {
        EXPECT_NE(lhs, rhs) << lhs.value.index() << " vs " << rhs.value.index();
        // C++ allows unequal values to share a hash, so this asks for more than the language does.
        // It holds for these fixed pairs only if both the case and the payload enter the hash; a
        // newly added pair could in principle collide.
        EXPECT_NE(hashOf(lhs), hashOf(rhs)) << lhs.value.index() << " vs " << rhs.value.index();
    }
}

TEST(CommandActionTests, CasesFollowTheDeclarationOrder) {
    // Samples from the first to the last case. A case inserted or moved shifts the index of those
    // after it, and the size check catches one appended at the end, as 35 cases have the indexes 0
    // to 34.
    EXPECT_EQ(CommandAction(CommandAction::LaunchApplication{"/a"}).value.index(), 0u);
    EXPECT_EQ(CommandAction(URLLaunch{"https://example.com"}).value.index(), 2u);
    EXPECT_EQ(CommandAction(CommandAction::OpenStore{}).value.index(), 9u);
    EXPECT_EQ(CommandAction(CommandAction::RemoveSuggestion{"app:mail"}).value.index(), 22u);
    EXPECT_EQ(CommandAction(CommandAction::Noop{""}).value.index(), 34u);
    EXPECT_EQ(std::variant_size_v<CommandAction::Value>, 35u);

    const CommandAction open = URLLaunch{"https://example.com"};
    // as gives a pointer to the held value, so it has to be checked before the next line reads
    // through it.
    ASSERT_NE(open.as<URLLaunch>(), nullptr);
    EXPECT_EQ(open.as<URLLaunch>()->url, "https://example.com");
    EXPECT_FALSE(open.is<CommandAction::OpenPath>());
}

TEST(CommandActionTests, OnlyExtensionRuntimeActionsHoldContextValues) {
    const CommandAction runtime(ExtensionRuntimeRequest{.context = {{"actionKind", "push"}}});
    EXPECT_EQ(runtimeContextValue(runtime, "actionKind"), "push");
    EXPECT_EQ(runtimeContextValue(runtime, "missing"), std::nullopt);
    // The same context with the same key, held by a store request, gives nothing: the kind of
    // action decides, not whether the key is there.
    EXPECT_EQ(runtimeContextValue(CommandAction(StoreExtensionCommandRequest{.context = {{"actionKind", "push"}}}),
                                  "actionKind"),
              std::nullopt);
}
