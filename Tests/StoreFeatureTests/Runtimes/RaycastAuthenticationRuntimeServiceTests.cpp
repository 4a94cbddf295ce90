/*
 * Checks when an imported command is put behind an authentication gate, how the gate is listed,
 * and what the runtime answers when the gate is opened. AuthRig writes an import record, and
 * sometimes preferences and source text, to a temporary folder, then asks the service about them.
 * The gate command carries a request whose context holds the import, command, provider and address
 * as strings. The last test feeds such requests straight to the service and compares the account
 * panel that comes back.
 */
#include "StoreFeature/Runtimes/RaycastAuthenticationGate.hpp"
#include "StoreFeature/Runtimes/RaycastAuthenticationRuntimeService.hpp"
#include "StoreFeatureTests/Runtimes/ImportedRecordsRig.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// This is both the runtime ID that the gate's request must carry and the first part of the gate's
// ID, as in "raycast-authentication:imp:issues".
constexpr auto authenticationRuntimeID = "raycast-authentication";

// Set as a command's nativeRuntime, this marks the command as already claimed by a runtime other
// than the authentication one.
const ExtensionRuntimeDescriptor otherRuntime{.runtimeID = "raycast-import-native"};

// The required adapter is what marks the command as needing OAuth; the name and title play no part
// in it. The title "Issues" reappears as the gate's subtitle.
StoreExtensionCommand oauthCommand(std::string name) {
    StoreExtensionCommand command{.name = std::move(name), .title = "Issues"};
    command.analysis.requiredAdapters = {"OAuth/authentication"};
    return command;
}

// The runtime over written import records whose sources live in "source".
struct AuthRig {
    ImportedRecordsRig records;
    std::filesystem::path source = records.imports.base.temporary.path() / "source";

    // Each call makes a new service over the same records, so a result can depend only on what is
    // on disk and not on an earlier call.
    RaycastAuthenticationRuntimeService service() {
        return RaycastAuthenticationRuntimeService(records.service, records.imports.base.fileSystem);
    }

    // The ID "imp" and title "Tracker" are fixed because gate() and the expected values rely on
    // them. The source folder is created here so that the record points at a folder that exists
    // even when a test writes no source text.
    void add(std::vector<StoreExtensionPreference> preferences, std::vector<StoreExtensionCommand> commands) {
        std::filesystem::create_directories(source);
        records.add({.id = "imp",
                     .title = "Tracker",
                     .sourceDirectory = source.string(),
                     .iconPath = "/icons/tracker.png",
                     .commands = std::move(commands),
                     .preferences = std::move(preferences)});
    }

    // Returns the first command the service lists for this import and command, or nothing if the
    // service declines. The callback writes to a local by reference, so it has to run before
    // commands() returns.
    std::optional<LauncherCommand> gate(const std::string& commandID) {
        std::optional<LauncherCommand> found;
        service().commands({.importID = "imp", .commandID = commandID}, [&](auto result) {
            if (result.value()) {
                found = result.value()->at(0);
            }
        });
        return found;
    }

    // For requests that the runtime is expected to answer. A declined request or a callback that
    // never ran fails the expectation and yields a default result, so the caller can go on. A test
    // that expects a decline must call the service directly.
    ExtensionRuntimeResult run(const ExtensionRuntimeRequest& request) {
        std::optional<ExtensionRuntimeResult> answer;
        service().run(request, [&](auto result) { answer = result.value(); });
        EXPECT_TRUE(answer);
        return answer.value_or(ExtensionRuntimeResult{});
    }
};

} // namespace

// Runs four commands against six sets of preferences. The rows show that a missing credential
// gates even a plain command, that a credential with a value lifts the gate from OAuth commands
// too, and that without credential preferences only OAuth needs count. The claimed command is
// gated in no row.
TEST(RaycastAuthenticationRuntimeService, DecidesWhichCommandsNeedTheGate) {
    // A plain, optional text field that counts as a credential through its wording alone.
    const StoreExtensionPreference apiKey{.name = "key", .title = "API key", .type = "textfield"};
    // Required but not a credential: leaving it empty must not gate the plain command.
    const StoreExtensionPreference required{.name = "team", .title = "Team", .type = "textfield", .required = true};
    // The default "s" counts as a value, so with an unreadable preference file this credential is
    // still present and nothing is gated.
    const StoreExtensionPreference secretWithDefault{
        .name = "secret", .title = "Secret", .type = "password", .defaultValue = "s"};
    StoreExtensionCommand plain{.name = "plain", .title = "Plain"};
    StoreExtensionCommand claimed{.name = "claimed", .title = "Claimed", .nativeRuntime = otherRuntime};
    // Needing OAuth outweighs the claim by another runtime: this command is gated wherever the
    // credential is missing or no credential preference exists.
    auto oauthClaimed = oauthCommand("oauth");
    oauthClaimed.nativeRuntime = otherRuntime;
    StoreExtensionCommand blocked{.name = "blocked", .title = "Blocked", .nativeRuntime = otherRuntime};
    // The blocker text alone makes this command behave like an OAuth command, although it lists no
    // required adapter and another runtime claims it.
    blocked.analysis.blockers = {"Needs an Access Token flow."};
    const std::vector commands = {plain, claimed, oauthClaimed, blocked};
    const struct Case {
        const char* name;
        std::vector<StoreExtensionPreference> preferences;
        std::optional<std::string> stored;
        std::vector<std::string> gated; // of plain, claimed, oauth, blocked
    } cases[] = {
        {"an empty api key gates all but claimed commands", {apiKey}, R"({"key":""})", {"plain", "oauth", "blocked"}},
        {"a stored api key lifts every gate", {apiKey}, R"({"key":"k-1"})", {}},
        {"a blank stored api key counts as missing", {apiKey}, "{\"key\":\" \\n\"}", {"plain", "oauth", "blocked"}},
        {"required preferences alone gate only OAuth", {required}, R"({})", {"oauth", "blocked"}},
        {"an invalid preference file: the defaults decide", {secretWithDefault}, "not json", {}},
        {"no preferences: only OAuth", {}, std::nullopt, {"oauth", "blocked"}},
    };
    // A new rig for each row keeps the stored preferences of one row from reaching the next.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        AuthRig rig;
        rig.add(testCase.preferences, commands);
        // Without stored text no preference file is written, which is a different case from a file
        // holding an empty object.
        if (testCase.stored) {
            rig.records.storePreferences("imp", *testCase.stored);
        }
        std::vector<std::string> gated;
        for (const auto& command : commands) {
            // Three entry points have to agree for each command: whether the native view can open,
            // whether a gate is listed, and whether a runtime is offered for the imported command.
            // If they drifted apart, a gate could be listed that does not open.
            const bool opens = rig.service().canOpenNativeView({.importID = "imp", .commandID = command.name});
            EXPECT_EQ(rig.gate(command.name).has_value(), opens) << command.name;
            EXPECT_EQ(rig.service()
                          .importedCommandRuntime(*rig.records.service->loadImportedSummary("imp"), command)
                          .has_value(),
                      opens)
                << command.name;
            if (opens) {
                gated.push_back(command.name);
            }
        }
        // The names are collected in the order of the commands list, so the expected lists must
        // keep that order as well.
        EXPECT_EQ(gated, testCase.gated);
    }
}

// The name "a" and title "A" are neutral fillers, so in the positive rows a single field or the
// type decides. Letter case does not matter, and a hyphen or dot may stand between the words, as
// in "api-key" and "Client.Secret". The words must meet within one field: the name "api" with the
// title "Key" does not add up to an API key.
TEST(RaycastAuthenticationRuntimeService, TellsCredentialPreferencesByTypeAndWords) {
    const struct Case {
        StoreExtensionPreference preference;
        bool credential;
    } cases[] = {
        {{.name = "a", .title = "A", .type = "SecureField"}, true},
        {{.name = "a", .title = "A", .type = "password"}, true},
        {{.name = "api-key", .title = "A", .type = "textfield"}, true},
        {{.name = "a", .title = "Client.Secret", .type = "textfield"}, true},
        {{.name = "a", .title = "A", .label = "Access Token", .type = "textfield"}, true},
        {{.name = "a", .title = "A", .type = "textfield", .placeholder = "your-token"}, true},
        {{.name = "a", .title = "A", .type = "textfield", .description = "API key"}, true},
        {{.name = "api", .title = "Key", .type = "textfield"}, false},
        {{.name = "team", .title = "Team", .type = "textfield"}, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.preference.name + " " + testCase.preference.title);
        EXPECT_EQ(RaycastAuthenticationGate::isCredentialPreference(testCase.preference), testCase.credential);
    }
}

// The gate's details come from the extension's source text. With an http address the gate offers
// sign-in under the provider's name; otherwise it takes the import's title and leads to the
// preferences. An address with another scheme is treated like no address at all.
TEST(RaycastAuthenticationRuntimeService, ListsTheGateCommandAndItsActions) {
    const struct Case {
        const char* name;
        std::string source;
        std::string title;
        std::string authorizationURL;
        std::vector<std::string> actionTitles;
    } cases[] = {
        {"an authorization address",
         "new OAuth.PKCEClient({ providerName: 'Acme' }); const c = { authorizeUrl: "
         "'https://acme.example/auth?response_type=token' };",
         "Sign in with Acme",
         "https://acme.example/auth?response_type=token",
         {"Sign In", "Copy Authorization Link"}},
        {"an address that is not http",
         "const c = { authorizeUrl: 'javascript:alert(1)' };",
         "Configure Tracker",
         "",
         {"Configure Preferences"}},
        {"no address", "export default function Command() {}", "Configure Tracker", "", {"Configure Preferences"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        AuthRig rig;
        // The gate is asked for only after both the source text and the record are written, since
        // the address and provider name are read from this text.
        writeFile(rig.source / "src" / "issues.ts", testCase.source);
        rig.add({{.name = "token", .title = "Token", .type = "password", .required = true}}, {oauthCommand("issues")});

        const auto gate = rig.gate("issues");

        ASSERT_TRUE(gate);
        EXPECT_EQ(gate->id(), "raycast-authentication:imp:issues");
        EXPECT_EQ(gate->presentation().title, testCase.title);
        EXPECT_EQ(gate->presentation().subtitle, "Issues");
        EXPECT_EQ(gate->presentation().icon.systemImage, "person.badge.key.fill");
        EXPECT_EQ(gate->presentation().icon.localPath, "/icons/tracker.png");
        EXPECT_EQ(gate->presentation().accessory.text, "Authentication");
        EXPECT_EQ(gate->search().priority(), 1);
        // The provider is "Acme" only in the row whose source names it; the other rows fall back
        // to the extension's title.
        const auto provider = testCase.authorizationURL.empty() ? "Tracker" : "Acme";
        EXPECT_EQ(gate->search().keywords(),
                  (std::vector<std::string>{provider, "Tracker", "oauth", "auth", "sign in"}));
        const auto& request = runtimeRequest(*gate);
        // The whole context is compared, so an added or dropped key fails here. A missing address
        // is passed as an empty string rather than left out, and the required password without a
        // stored value shows up as the missing credential "Token".
        EXPECT_EQ(request, (ExtensionRuntimeRequest{.runtimeID = authenticationRuntimeID,
                                                    .itemKind = "auth-gate",
                                                    .itemID = "issues",
                                                    .displayName = provider,
                                                    .action = "show-auth",
                                                    .context = {{"importID", "imp"},
                                                                {"commandID", "issues"},
                                                                {"providerName", provider},
                                                                {"extensionName", "Tracker"},
                                                                {"commandTitle", "Issues"},
                                                                {"extensionIconPath", "/icons/tracker.png"},
                                                                {"providerIconPath", "/icons/tracker.png"},
                                                                {"authorizationURL", testCase.authorizationURL},
                                                                {"missingCredentialTitles", "Token"}}}));
        const auto actions = rig.service().actions(*gate);
        std::vector<std::string> titles;
        for (const auto& action : actions) {
            titles.push_back(action.title);
            // The launcher stays open after each of these actions.
            EXPECT_FALSE(action.dismissesLauncher);
        }
        EXPECT_EQ(titles, testCase.actionTitles);
        if (!testCase.authorizationURL.empty()) {
            EXPECT_EQ(actions[0].commandAction, CommandAction(URLLaunch{.url = testCase.authorizationURL}));
            EXPECT_EQ(actions[1].commandAction,
                      CommandAction(CommandAction::CopyToClipboard{testCase.authorizationURL}));
        } else {
            // With no usable address the sole action is a request to another runtime, which edits
            // the preferences of the import "imp" and keeps the command ID in its context.
            EXPECT_EQ(actions[0].commandAction, CommandAction(ExtensionRuntimeRequest{
                                                    .runtimeID = "raycast-preferences",
                                                    .itemKind = "import-preferences",
                                                    .itemID = "imp",
                                                    .displayName = "Tracker",
                                                    .action = "edit",
                                                    .context = {{"importID", "imp"}, {"commandID", "issues"}}}));
        }
    }
}

// No import record is added in this test, so the panel has to be built from the request alone.
TEST(RaycastAuthenticationRuntimeService, AnswersTheGateWithTheAccountPanel) {
    const auto gateRequest = [](std::map<std::string, std::string> context) {
        return ExtensionRuntimeRequest{.runtimeID = authenticationRuntimeID,
                                       .itemKind = "auth-gate",
                                       .itemID = "issues",
                                       .displayName = "Acme",
                                       .action = "show-auth",
                                       .context = std::move(context)};
    };
    AuthRig rig;

    // Covers cleaning and fallbacks: " Tracker " is trimmed, the blank icon path leaves no icon in
    // the expected panel, and without a command title the item ID "issues" is shown instead.
    const auto signIn = rig.run(gateRequest({{"importID", "imp"},
                                             {"authorizationURL", "https://acme.example/auth"},
                                             {"missingCredentialTitles", "Token"},
                                             {"extensionName", " Tracker "},
                                             {"providerIconPath", "  "}}));
    ASSERT_TRUE(signIn.auth());
    EXPECT_EQ(signIn.message, std::nullopt);
    EXPECT_EQ(signIn.feedbackPhase, Phase::success);
    EXPECT_EQ(*signIn.auth(),
              (CommandAuthDocument{.id = "raycast-authentication:imp:issues",
                                   .providerName = "Acme",
                                   .extensionName = "Tracker",
                                   .commandTitle = "issues",
                                   .description = "Configure your Acme credentials",
                                   .primaryActionTitle = "Sign in with Acme",
                                   .primaryAction = URLLaunch{.url = "https://acme.example/auth"},
                                   .secondaryActionTitle = "Copy authorization link",
                                   .secondaryAction = CommandAction::CopyToClipboard{"https://acme.example/auth"},
                                   .footerText = "Need to open in another browser?"}));

    // A file address is not offered as a link. The primary action becomes a message pointing to
    // the preferences, and there is no secondary action or footer. With no import ID in the
    // context the middle part of the panel's ID is empty, and the extension name falls back to the
    // display name "Acme".
    const auto unsafe = rig.run(gateRequest({{"authorizationURL", "file:///etc/passwd"}}));
    ASSERT_TRUE(unsafe.auth());
    EXPECT_EQ(*unsafe.auth(),
              (CommandAuthDocument{.id = "raycast-authentication::issues",
                                   .providerName = "Acme",
                                   .extensionName = "Acme",
                                   .commandTitle = "issues",
                                   .description = "Connect your Acme account",
                                   .primaryActionTitle = "Configure Acme",
                                   .primaryAction = CommandAction::Noop{
                                       "No authorization URL was detected for Acme. Configure this import's "
                                       "preferences instead."}}));

    // An unknown action under this runtime's own ID is answered with a failure message, not
    // declined.
    auto other = gateRequest({});
    other.action = "sign-out";
    const auto unsupported = rig.run(other);
    EXPECT_EQ(unsupported.message, "Unsupported authentication action: sign-out");
    EXPECT_EQ(unsupported.feedbackPhase, Phase::failure);

    // The action is still the unknown "sign-out", yet the request is now declined without a
    // message: the runtime ID is checked ahead of the action.
    other.runtimeID = "raycast-static-action";
    // The outer optional tells whether the callback ran, the inner one whether the runtime took
    // the request. A decline is therefore a filled outer value with an empty inner one.
    std::optional<std::optional<ExtensionRuntimeResult>> declined;
    rig.service().run(other, [&](auto result) { declined = result.value(); });
    ASSERT_TRUE(declined);
    EXPECT_EQ(*declined, std::nullopt);
}
