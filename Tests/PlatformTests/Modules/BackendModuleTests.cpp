/*
 * Checks that the separately built backend modules load, and that the code relying on them copes
 * when one is absent. A BackendModule gets a description and a list of folders to search; pointing
 * it at an empty temporary folder makes the module missing. Callers then get an empty or null
 * result and a log line, or for network requests an error, that names the module file.
 */
#include "Platform/Modules/BackendModule.hpp"

#include "Platform/Modules/AccessibilityBackendModule.hpp"
#include "Platform/Modules/AudioOutputBackendModule.hpp"
#include "Platform/Modules/KeybindingsBackendModule.hpp"
#include "Platform/Modules/LanguageBackendModule.hpp"
#include "Platform/Modules/LoadedAccessibilityTree.hpp"
#include "Platform/Modules/MultimediaBackendModule.hpp"
#include "Platform/Modules/NetworkBackendModule.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace kestrovane {
namespace {

using namespace test;
using ::testing::HasSubstr;

// The build supplies this folder as a macro, so the tests load the modules that were just built.
const std::filesystem::path builtModules(KESTROVANE_BACKEND_MODULES_DIR);

// Asks for the factory without calling it, so the placeholder type void() does no harm. An empty
// string means the module loaded; exceptions of other types are not caught and fail the test.
std::string loadError(BackendModule& module) {
    try {
        (void)module.factory<void()>();
    } catch (const BackendModuleError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(BackendModuleTests, EveryBuiltModuleLoadsAndShowsItsFactory) {
    for (const auto& description : {NetworkBackendModule::description, MultimediaBackendModule::description,
                                    AudioOutputBackendModule::description, LanguageBackendModule::description,
                                    KeybindingsBackendModule::description, AccessibilityBackendModule::description}) {
        // The first folder does not exist, which shows that the search passes over it and goes on
        // to the next.
        BackendModule module(description, {std::filesystem::path("/nonexistent"), builtModules});
        EXPECT_EQ(loadError(module), "") << description.fileName;
    }
}

TEST(BackendModuleTests, AMissingOrBrokenModuleIsNamedWithWhatToDo) {
    const TemporaryDirectory folder;
    BackendModule module(NetworkBackendModule::description, {folder.path()});
    EXPECT_EQ(loadError(module), "The network module kestrovane-network.so is missing. Reinstall Kestrovane to "
                                 "restore it.");

    // The same BackendModule object is asked again, so a failed load must not be final: the
    // message changes from missing to could not be loaded.
    std::ofstream(folder.path() / "kestrovane-network.so") << "not a library";
    // The reason in the parentheses depends on the system's loader, so only the text around it is
    // compared.
    EXPECT_THAT(loadError(module), AllOf(HasSubstr("The network module kestrovane-network.so could not be loaded ("),
                                         HasSubstr("Reinstall Kestrovane")));
}

TEST(BackendModuleTests, WithoutTheAudioOutputModuleNoSessionOpensAndTheLogNamesIt) {
    const TemporaryDirectory empty;
    BackendModule missing(AudioOutputBackendModule::description, {empty.path()});
    // The capture has to exist before the call whose log line it should record.
    const LogCapture log;
    EXPECT_EQ(AudioOutputBackendModule::sessions(missing)({}), nullptr);
    // ElementsAre with a single matcher demands exactly one line in this category, so a repeated
    // message fails too.
    EXPECT_THAT(log.lines("media"),
                ElementsAre(Field(&LoggedLine::message, HasSubstr("kestrovane-audio-output.so is missing"))));
}

TEST(BackendModuleTests, TheLanguageIsGuessedByTheLoadedModuleOrNotAtAllWithTheMissingOneLoggedOnce) {
    BackendModule built(LanguageBackendModule::description, {builtModules});
    const auto guesses = LanguageBackendModule::hypotheses(built, "guten morgen");
    // Stops the test here if there are no guesses, since front() on an empty list is undefined.
    ASSERT_FALSE(guesses.empty());
    EXPECT_EQ(guesses.front().identifier, "de");

    const TemporaryDirectory empty;
    BackendModule missing(LanguageBackendModule::description, {empty.path()});
    const LogCapture log;
    EXPECT_TRUE(LanguageBackendModule::hypotheses(missing, "guten morgen").empty());
    // A different text this time, so the single log line below cannot be explained by a remembered
    // answer for the first one.
    EXPECT_TRUE(LanguageBackendModule::hypotheses(missing, "bonjour").empty());
    EXPECT_THAT(log.lines("translation"),
                ElementsAre(Field(&LoggedLine::message, HasSubstr("kestrovane-language.so is missing"))));
}

TEST(BackendModuleTests, WithoutTheDesktopSettingsModuleNoKeybindingsAreReadAndTheLogNamesIt) {
    const TemporaryDirectory empty;
    BackendModule missing(KeybindingsBackendModule::description, {empty.path()});
    const LogCapture log;
    // Null tells the caller that there are no keybindings to read; the reason appears only in the
    // log.
    EXPECT_EQ(KeybindingsBackendModule::keybindings(missing), nullptr);
    EXPECT_THAT(log.lines("shortcuts"),
                ElementsAre(Field(&LoggedLine::message, HasSubstr("kestrovane-gsettings.so is missing"))));
}

TEST(BackendModuleTests, WithoutTheAccessibilityModuleTheBusIsUnreachableAndTheLogNamesItOnce) {
    const TemporaryDirectory empty;
    BackendModule missing(AccessibilityBackendModule::description, {empty.path()});
    LoadedAccessibilityTree tree(missing);
    const LogCapture log;
    // The timeout is kept by the tree itself, so it can be set and read back although no module
    // ever loads.
    tree.setTimeout(std::chrono::milliseconds(200));
    EXPECT_FALSE(tree.isReachable());
    EXPECT_TRUE(tree.applications().empty());
    EXPECT_EQ(tree.timeout(), std::chrono::milliseconds(200));
    // Both isReachable and applications needed the module, yet only one line may be logged.
    EXPECT_THAT(log.lines("accessibility"),
                ElementsAre(Field(&LoggedLine::message, HasSubstr("kestrovane-accessibility.so is missing"))));
}

TEST(BackendModuleTests, RequestsWithoutTheNetworkModuleFailNamingItOffTheCallersThread) {
    const TemporaryDirectory empty;
    BackendModule missing(NetworkBackendModule::description, {empty.path()});
    // Work given to this pool waits until runAll, which lets the test see the moment before the
    // request is handled.
    ManualWorkerPool pool;
    const auto client = NetworkBackendModule::loadedClient(missing, pool);
    std::optional<HTTPDataResult> result;
    client.data(HTTPRequest{.url = "http://127.0.0.1:9/"}, 1024, CancellationToken(),
                [&result](HTTPDataResult outcome) { result = std::move(outcome); });
    // Nothing may arrive while data() is still on the caller's thread; even the missing module is
    // reported from the pool.
    EXPECT_FALSE(result);
    pool.runAll();
    // Confirms both that an answer came and that it is an error, since std::get below would throw
    // on the other alternative.
    ASSERT_TRUE(result && std::holds_alternative<HTTPDataError>(*result));
    const auto& error = std::get<HTTPDataError>(*result);
    EXPECT_EQ(error.kind(), HTTPDataError::Kind::other);
    EXPECT_THAT(error.what(), HasSubstr("The network module kestrovane-network.so is missing. Reinstall Kestrovane"));
}

} // namespace kestrovane
