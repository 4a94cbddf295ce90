/*
 * Builds the records and small JSON helpers that the store tests share. One builder gives the
 * sparsest valid command and the other grows that same command into an extension with its optional
 * parts filled in. The JSON helpers reduce an object to its key names and parse text while
 * reporting bad input as a test failure. The sample values are compared with JSON literals in the
 * tests, so changing one here means changing those literals too.
 */
#include "StoreRecordSamples.hpp"

#include <gtest/gtest.h>

namespace kestrovane::test {

// Fields not assigned here keep their defaults, which leaves the lists empty and the optionals
// absent. The decoding tests repeat these texts in their JSON, including the default name
// "search".
StoreExtensionCommand minimalCommand(std::string name) {
    StoreExtensionCommand command;
    command.name = std::move(name);
    command.title = "Search";
    command.description = "Searches things";
    command.mode = "view";
    // The one analysis text that is set; the tests' smallest analysis object carries the same
    // "Unknown".
    command.analysis.nativeSurface = "Unknown";
    return command;
}

StoreInstalledExtension fullExtension() {
    // Starting from the small command supplies the title, description and mode, so only the
    // remaining fields are filled below.
    auto command = minimalCommand("copy-token");
    command.subtitle = "Tokens";
    command.keywords = {"token", "copy"};
    command.iconPath = "/home/ana/.kestrovane/raycast-imports/tools/assets/icon.png";
    // Designated initialisers have to follow the order in which the struct declares its fields, so
    // a new field goes in at its declared place.
    command.preferences = {{.name = "format",
                            .title = "Format",
                            .label = "Output format",
                            .type = "dropdown",
                            .required = true,
                            .description = "How the token is written",
                            .placeholder = "Choose",
                            .defaultValue = "hex",
                            .options = std::vector<StoreExtensionArgumentOption>{{"Hex", "hex"}, {"Base64", "b64"}}}};
    // The argument "length" and the preference "format" are the names that the static action below
    // refers to.
    command.arguments = std::vector<StoreExtensionArgument>{{.name = "length",
                                                             .title = "Length",
                                                             .type = "dropdown",
                                                             .required = false,
                                                             .description = "Characters",
                                                             .placeholder = "32",
                                                             .options = {{"Short", "16"}}}};
    // Replaces the whole analysis, including the "Unknown" surface from the small command. A field
    // left out here falls back to its default instead of keeping an earlier value.
    command.analysis = {.entrypoint = "/src/tools/src/copy-token.tsx",
                        .nativeSurface = "Headless command",
                        .providerUIComponents = {"List"},
                        .providerActions = {"Clipboard.copy"},
                        .requiredAdapters = {"Clipboard adapter"},
                        .blockers = {"Needs a network"},
                        .staticAction = StoreExtensionStaticAction{.kind = "copy-text",
                                                                   .target = "https://example.org/a",
                                                                   .summary = "Copy static text to the clipboard",
                                                                   .argumentName = "length",
                                                                   .preferenceName = "format",
                                                                   .confirmationTitle = "Copy?",
                                                                   .confirmationMessage = "It replaces the clipboard.",
                                                                   .confirmationPrimaryActionTitle = "Copy"}};
    // Positional, in the order ID, name, status and summary. The ID, name and status appear again
    // in the compatibility report below.
    command.nativeRuntime = ExtensionRuntimeDescriptor{"raycast-static-action", "Static Raycast Action Runtime",
                                                       "native-runtime-available", "Copies the text."};
    // The report lists "copy-token", the name of the single command, as covered by the runtime.
    // The apiKey preference sets just its required fields; the optional ones of a preference are
    // exercised by the command's "format".
    return {
        .id = "tools",
        .title = "Tools",
        .packageName = "tools",
        .author = "ana",
        .description = "Small tools",
        .source = "https://github.com/raycast/extensions/tree/main/extensions/tools",
        .sourceDirectory = "/home/ana/.kestrovane/raycast-source-cache/tools/extensions/tools",
        .iconPath = "/home/ana/.kestrovane/raycast-imports/tools/icon.png",
        .importDirectory = "/home/ana/.kestrovane/raycast-imports/tools",
        .importedAt = sampleImportDate,
        .commands = {command},
        .preferences = {{.name = "apiKey", .title = "API Key", .type = "password", .required = true}},
        .dependencies = {"@raycast/api"},
        .compatibility = {.status = "native-runtime-available",
                          .summary = "Every command runs natively.",
                          .nativeUISurfaces = {"Headless command"},
                          .requiredAdapters = {},
                          .blockers = {},
                          .nativeRuntimeID = "raycast-static-action",
                          .nativeRuntimeName = "Static Raycast Action Runtime",
                          .nativeRuntimeCommandIDs = std::vector<std::string>{"copy-token"}},
    };
}

// A set makes the comparison independent of the order in which members were written. An empty
// object gives an empty set.
std::set<std::string> keysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.insert(key);
    }
    return keys;
}

nlohmann::json parsed(const std::string& text) {
    // The final false turns exceptions off, so broken text yields a discarded value that the next
    // line can report.
    auto value = nlohmann::json::parse(text, nullptr, false);
    // A non-fatal check, because the fatal gtest assertions cannot be used in a function that
    // returns a value. The caller therefore still receives the discarded value and carries on with
    // it.
    EXPECT_FALSE(value.is_discarded()) << text;
    return value;
}

} // namespace kestrovane::test
