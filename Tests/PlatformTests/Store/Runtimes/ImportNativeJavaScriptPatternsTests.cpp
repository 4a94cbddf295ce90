#include "ImportedJavaScriptRegistryTest.hpp"
#include "StoreFeature/StoreExtensionFormCodec.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

// The "javascript-patterns" fixture: one command for each way store extensions
// talk to the launcher, run as their authors wrote them.
class ImportNativeJavaScriptPatternsTest : public ImportedJavaScriptRegistryTest {
protected:
    ImportNativeJavaScriptPatternsTest() {
        extensionFolder = std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / "javascript-patterns";
        // The clipboard is read by a stand-in program that prints what was copied.
        const auto reader = readerFolder.path() / "paste";
        std::ofstream(reader) << "#!/bin/sh\nprintf 'quiet words'\n";
        std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
        clipboardReader = [reader] { return GenericJSClipboardReader{reader.string(), {"--stdout"}}; };
    }

    // The command's request with the arguments typed beside the query, as the
    // launcher's inline argument fields hand them on.
    StoreExtensionCommandRequest typed(const std::string& command, const std::map<std::string, std::string>& values) {
        const LauncherCommand shell(LauncherCommandIdentity("imported:" + command, CommandCategory::extensions),
                                    {.title = command}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                                    {CommandAction(request(command))});
        const StoreExtensionFormCodec codec([this](const std::string&) { return std::optional(imported); });
        StoreFormValues byArgumentID;
        for (const auto& [name, value] : values) {
            byArgumentID[shell.id() + ":" + name] = value;
        }
        return *codec.inlineSubmission(shell, byArgumentID)->as<StoreExtensionCommandRequest>();
    }

    // The detail's action whose part in a confirmation is `role`.
    static std::optional<LauncherAction> answer(const CommandDetailDocument& confirmation, const std::string& role) {
        for (const auto& action : confirmation.actions) {
            if (requestOf(action).context.contains("presentationRole") &&
                requestOf(action).context.at("presentationRole") == role) {
                return action;
            }
        }
        ADD_FAILURE() << confirmation.title << " offers no " << role;
        return std::nullopt;
    }

    TemporaryDirectory readerFolder;
};

} // namespace

TEST_F(ImportNativeJavaScriptPatternsTest, ACommandGetsTheArgumentsTypedForIt) {
    const auto greeted = opened(typed("greet", {{"name", "Ada"}, {"greeting", "Howdy"}}));
    ASSERT_TRUE(greeted);
    EXPECT_EQ(greeted->message, "Howdy, Ada!");
    const auto plain = opened(typed("greet", {{"name", "Ada"}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->message, "Hello, Ada!") << "an argument left empty reaches the command empty";
}

TEST_F(ImportNativeJavaScriptPatternsTest, ReadingTheClipboardRunsTheReaderTheLauncherNames) {
    const auto shouted = opened("shout-clipboard");
    ASSERT_TRUE(shouted);
    EXPECT_EQ(shouted->message, "QUIET WORDS");
    EXPECT_EQ(shouted->feedbackPhase, CommandExecutionFeedback::Phase::success);
}

TEST_F(ImportNativeJavaScriptPatternsTest, ACommandWithoutAViewAsksBeforeItActs) {
    for (const auto& [role, message] : {std::pair{"confirm", "Forgot everything"}, {"cancel", "Kept everything"}}) {
        SCOPED_TRACE(role);
        const auto asked = opened("forget");
        ASSERT_TRUE(asked && asked->detail()) << "the confirmation is presented";
        EXPECT_EQ(asked->detail()->title, "Forget everything?");
        EXPECT_EQ(asked->detail()->text, "Every stored value is cleared.");
        ASSERT_EQ(asked->detail()->actions.size(), 2U);
        EXPECT_EQ(asked->detail()->actions[0].title, "Forget");
        EXPECT_EQ(asked->detail()->actions[0].iconTint, CommandIconTint::red) << "a destructive answer";
        EXPECT_EQ(asked->detail()->actions[1].title, "Cancel");
        const auto chosen = answer(*asked->detail(), role);
        ASSERT_TRUE(chosen);
        const auto done = run(requestOf(*chosen));
        ASSERT_TRUE(done);
        EXPECT_EQ(done->message, message);
        EXPECT_TRUE(done->effects.contains(ExtensionRuntimeEffect::dismissLauncher)) << "the command has finished";
    }
}

TEST_F(ImportNativeJavaScriptPatternsTest, AListActionAsksBeforeItDeletes) {
    ASSERT_EQ(titles("notes", std::nullopt), (std::vector<std::string>{"Buy milk", "Call Ada", "Water plants"}));
    const auto remove = action(rows[1], "Delete Note");
    ASSERT_TRUE(remove);
    const auto asked = run(requestOf(*remove));
    ASSERT_TRUE(asked && asked->detail()) << "the confirmation is presented";
    EXPECT_EQ(asked->detail()->title, "Delete \"Call Ada\"?");
    const auto confirm = answer(*asked->detail(), "confirm");
    ASSERT_TRUE(confirm);
    const auto deleted = run(requestOf(*confirm));
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->effects.contains(ExtensionRuntimeEffect::refreshScope)) << "the list under it reloads";
    EXPECT_EQ(deleted->message, "Deleted Call Ada");

    auto refresh = request("notes", "");
    refresh.context["scopeLoad"] = "refresh";
    ASSERT_TRUE(load(refresh));
    EXPECT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows.back().presentation().title, "Water plants");
}

TEST_F(ImportNativeJavaScriptPatternsTest, AnActionOnAListLeftIdleRunsOnTheSameItemOnceTheCommandRestarts) {
    ASSERT_EQ(titles("notes", std::nullopt).size(), 3U);
    const auto copy = action(rows[2], "Copy Note");
    ASSERT_TRUE(copy);
    main.advance(61s); // the session ends for being idle
    const auto ran = run(requestOf(*copy));
    ASSERT_TRUE(ran);
    EXPECT_EQ(copied, std::vector<std::string>{"Water plants"});
}

TEST_F(ImportNativeJavaScriptPatternsTest, APagedListLoadsItsNextPageWhenAsked) {
    ASSERT_EQ(titles("letters", std::nullopt),
              (std::vector<std::string>{"Letter A", "Letter B", "Letter C", "Letter D"}));
    const auto& last = requestOf(rows.back());
    ASSERT_TRUE(last.context.contains("scopeLoadMoreAction")) << "the list has more pages";
    auto next = last;
    next.action = last.context.at("scopeLoadMoreAction");
    const auto paged = run(next);
    ASSERT_TRUE(paged && paged->scope());
    ASSERT_EQ(paged->scope()->size(), 8U);
    EXPECT_EQ(paged->scope()->back().presentation().title, "Letter H");
}
