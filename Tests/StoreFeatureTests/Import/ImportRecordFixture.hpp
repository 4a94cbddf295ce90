/*
 * Builds one fixed record of an imported extension, for tests that turn such a record into text or
 * map its commands. It is returned by value, so a test may change its copy freely. Runtimes and
 * compatibility are left unset, for the test to fill in from the mapper.
 */
#pragma once

#include "StoreFeature/StoreInstalledExtension.hpp"

#include <chrono>

namespace kestrovane::test {

// An imported extension of three commands: one a native runtime claims, one
// with a static action, one with neither, the last with awkward texts.
inline StoreInstalledExtension threeCommandImport() {
    // One argument is marked required and the other leaves the mark at its default, so both forms
    // occur.
    StoreExtensionCommand compiled{.name = "search-issues",
                                   .title = "Search Issues",
                                   .description = "Find issues by text.",
                                   .mode = "view",
                                   .keywords = {"bugs"},
                                   .arguments = std::vector<StoreExtensionArgument>{
                                       {.name = "query", .title = "Query", .type = "text", .required = true},
                                       {.name = "limit", .title = "Limit", .type = "dropdown"}}};
    compiled.analysis = {.entrypoint = "src/search-issues.tsx",
                         .nativeSurface = "List with detail",
                         .providerUIComponents = {"List", "Detail"},
                         .requiredAdapters = {"HTTP client", "OAuth"}};
    // Leaves its arguments unset, whereas the last command sets an empty list.
    StoreExtensionCommand staticAction{.name = "copy-token", .title = "Copy Token", .mode = "no-view"};
    staticAction.analysis = {.entrypoint = "src/copy-token.ts",
                             .nativeSurface = "Headless command",
                             .staticAction = StoreExtensionStaticAction{
                                 .kind = "copy-text", .target = "abc", .summary = "Copies a fixed token."}};
    // The quote would end a string literal, the break would split a line, and the mode would close
    // a block of code if they were written out unescaped. The description is blanks only, not
    // empty.
    StoreExtensionCommand none{.name = "weird\"name",
                               .title = "Title with \"quotes\"\nand a break",
                               .description = "   ",
                               .mode = "view\n}; int injected = 1; //",
                               .arguments = std::vector<StoreExtensionArgument>{}};
    // The second blocker holds the end of a block comment. No entry point is set.
    none.analysis = {.nativeSurface = "Grid with detail",
                     .blockers = {"Uses a WebView", "Reads the keychain */ evil();"}};
    // The order matters to callers that pick commands by index. The import time is a constant, so
    // every call gives an equal record.
    return {.id = "acme-tools",
            .title = "Acme Tools",
            .packageName = "acme-tools",
            .author = "acme",
            .description = "Tools of Acme.",
            .source = "https://github.com/acme/tools",
            .sourceDirectory = "/home/user/.kestrovane/raycast-source-cache/acme-tools",
            .importDirectory = "/home/user/.kestrovane/raycast-imports/acme-tools",
            .importedAt = WallTime(std::chrono::seconds(1'700'000'000)),
            .commands = {compiled, staticAction, none},
            .dependencies = {"@raycast/api", "node-fetch"}};
}

} // namespace kestrovane::test
