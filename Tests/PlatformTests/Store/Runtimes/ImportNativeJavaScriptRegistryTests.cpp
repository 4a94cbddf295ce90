#include "../JavaScript/JavaScriptTourTest.hpp"
#include "ImportNativeRuntimeRig.hpp"
#include "Platform/Store/Runtimes/ExtensionRuntimeRegistry.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The tour's commands run by the import-native runtime through the registry.
class ImportNativeJavaScriptRegistryTest : public JavaScriptTourTest {
protected:
    void SetUp() override {
        JavaScriptTourTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        registry = std::make_unique<ExtensionRuntimeRegistry>(ExtensionRuntimeRegistry::Runtimes{
            std::make_shared<const RaycastExtensionRuntimeService>(importNativeRuntimeParts(
                std::make_shared<const RaycastExtensionImportService>(rig.service()), {}, client,
                {.open = [](const std::string&, const std::optional<std::string>&,
                            OnceCallable<void(bool)> done) { done(true); },
                 .copy =
                     [this](const std::string& text, OnceCallable<void()> done) {
                         copied.push_back(text);
                         done();
                     },
                 .paste =
                     [this](const std::string& text, OnceCallable<void(bool)> done) {
                         copied.push_back(text);
                         done(false);
                     },
                 .closeMainWindow = [](OnceCallable<void()> done) { done(); }},
                main, clock))});
    }

    void TearDown() override {
        for (const auto* command : {"towns", "fruit", "weather"}) {
            client.cancel(imported.id, command);
        }
    }

    std::vector<std::string> titles(const std::string& command, std::optional<std::string> query) {
        std::optional<AsyncResult<std::optional<ExtensionRuntime::Commands>>> answer;
        registry->commands({.importID = imported.id, .commandID = command, .query = std::move(query)},
                           [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(main.runUntil([&] { return answer.has_value(); })) << command;
        std::vector<std::string> found;
        if (answer && !answer->failed() && answer->value()) {
            rows = *answer->value();
            for (const auto& row : rows) {
                found.push_back(row.presentation().title);
            }
        }
        return found;
    }

    // What the launcher shows when the command opens: its one command's result.
    std::optional<ExtensionRuntimeResult> opened(const std::string& command) {
        if (titles(command, std::nullopt).size() != 1U) {
            ADD_FAILURE() << command << " did not answer one command";
            return std::nullopt;
        }
        const auto* request = rows[0].execution().action.as<ExtensionRuntimeRequest>();
        return request ? run(*request) : std::nullopt;
    }

    std::optional<ExtensionRuntimeResult> run(const ExtensionRuntimeRequest& request) {
        std::optional<AsyncResult<ExtensionRuntimeResult>> answer;
        registry->run(request, [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(main.runUntil([&] { return answer.has_value(); })) << request.itemKind;
        if (!answer || answer->failed()) {
            ADD_FAILURE() << (answer ? answer->failure().message() : "no answer");
            return std::nullopt;
        }
        return answer->value();
    }

    std::unique_ptr<ExtensionRuntimeRegistry> registry;
    std::vector<LauncherCommand> rows;
    std::vector<std::string> copied;
};

} // namespace

TEST_F(ImportNativeJavaScriptRegistryTest, AJavaScriptListFiltersAsTheUserTypesAndRunsItsRowActions) {
    EXPECT_EQ(titles("towns", ""), (std::vector<std::string>{"Bergen", "Oslo", "Tromsø", "Trondheim"}));
    EXPECT_EQ(titles("towns", "tro"), (std::vector<std::string>{"Tromsø", "Trondheim"}))
        << "the query reached the host";

    ASSERT_EQ(titles("fruit", std::nullopt).size(), 2U);
    const auto* copy = rows[0].execution().action.as<ExtensionRuntimeRequest>();
    ASSERT_TRUE(copy);
    const auto ran = run(*copy);
    ASSERT_TRUE(ran);
    EXPECT_EQ(copied, std::vector<std::string>{"Apple"});
}

// The weather command draws its detail in the host (its markdown is an expression,
// which no static translation reads);
// opening it presents that detail.
TEST_F(ImportNativeJavaScriptRegistryTest, ADetailDrawnByTheHostIsPresented) {
    const auto weather = opened("weather");
    ASSERT_TRUE(weather && weather->detail());
    EXPECT_EQ(rows[0].id(), "raycast-import-native:detail") << "the host's snapshot, not a static translation";
    EXPECT_NE(weather->detail()->text.find("A clear day."), std::string::npos) << weather->detail()->text;
}
