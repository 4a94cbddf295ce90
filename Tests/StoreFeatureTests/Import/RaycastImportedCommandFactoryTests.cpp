/*
 * Turns a record of an installed import into launcher commands and palette actions, and checks the
 * text, icons, requests and fallbacks they carry. The rig writes a source folder with a manifest
 * and an imports folder with some of the same assets, then hands out a record whose three commands
 * each take a different path: "search" has a stale icon, "copy" has its own subtitle, and "other"
 * has a native runtime. Tests change the record or the files before asking the factory again.
 * Later tests cover the subtitles a command sets while running and the address of its report.
 */
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"
#include "StoreFeature/StoreKeptFiles.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// "copy" names no icon on purpose, so its icon has to come from the extension, while "search" has
// one of its own.
constexpr const char* acmeToolsManifest = R"({"name": "acme-tools", "title": "Acme Tools", "description": "Tools.",
  "icon": "extension.png",
  "commands": [{"name": "search", "title": "Search", "description": "d", "mode": "view", "icon": "search.png"},
               {"name": "copy", "title": "Copy", "description": "d", "mode": "no-view"}]})";

// home/{source/{package.json, assets/{extension.png, search.png, nested/logo.svg}}, imports/acme-tools/{icon.png,
// assets/search.png}}
struct ImportedCommandFactoryRig {
    TemporaryDirectory temporary;
    fs::path home = temporary.path() / "home";
    fs::path source = home / "source";
    fs::path importsRoot = home / "imports";
    fs::path importFolder = importsRoot / "acme-tools";
    ScopedEnvironment environment{"HOME", home.string()};
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<DiskStoreFileSystem>();
    RaycastImportedCommandFactory factory{importsRoot, fileSystem, RaycastLocalImageResolver{fileSystem}};

    ImportedCommandFactoryRig() {
        writeFile(source / "package.json", acmeToolsManifest);
        // search.png exists in both the source and the import folder, which lets the tests tell
        // which of the two is chosen. The nested logo exists in the source alone.
        for (const auto& file : {source / "assets" / "extension.png", source / "assets" / "search.png",
                                 source / "assets" / "nested" / "logo.svg", importFolder / "icon.png",
                                 importFolder / "assets" / "search.png"}) {
            writeFile(file, "x");
        }
    }

    // The parameter hides the member of the same name, so the folder is reached through this. The
    // icon recorded for "search" is never written to disk, which forces the icon fallback. "other"
    // gets an empty runtime descriptor, enough to count as having a runtime.
    StoreInstalledExtension extension(std::string source = "https://github.com/acme/tools") const {
        return {.id = "acme-tools",
                .title = "Acme Tools",
                .packageName = "acme-tools",
                .source = std::move(source),
                .sourceDirectory = this->source.string(),
                .iconPath = (importFolder / "icon.png").string(),
                .importDirectory = importFolder.string(),
                .commands = {{.name = "search",
                              .title = "Search",
                              .keywords = {"find"},
                              .iconPath = (importFolder / "gone.png").string()},
                             {.name = "copy", .title = "Copy", .subtitle = "Copies"},
                             {.name = "other", .title = "Other", .nativeRuntime = ExtensionRuntimeDescriptor{}}}};
    }
};

} // namespace

TEST(RaycastImportedCommandFactory, CommandsNameTheImportAndRunItsRequest) {
    ImportedCommandFactoryRig rig;
    // The commands come back in the order of the record, which the index-based checks here and in
    // the later tests depend on.
    const auto commands = rig.factory.commands({rig.extension()});
    ASSERT_EQ(commands.size(), 3U);
    const auto& search = commands[0];
    EXPECT_EQ(search.id(), "raycast-imported:acme-tools:search");
    EXPECT_EQ(search.identity().usageKey, search.id());
    // "search" has no subtitle of its own, so the extension's title is shown; "copy" keeps the one
    // from its record.
    EXPECT_EQ(search.presentation().subtitle, "Acme Tools");
    EXPECT_EQ(commands[1].presentation().subtitle, "Copies");
    EXPECT_EQ(search.presentation().accessory.text, "Command");
    // The extension's own names come first and the command's keywords last, so a search for the
    // extension finds its commands too.
    EXPECT_EQ(search.search().keywords(),
              (std::vector<std::string>{"Acme Tools", "acme-tools", "raycast", "native", "find"}));
    EXPECT_EQ(search.search().priority(), 82);
    const auto* request = search.execution().action.as<StoreExtensionCommandRequest>();
    ASSERT_NE(request, nullptr);
    // The report path is derived from the import folder. The file itself isn't written by the rig,
    // and the request carries its path all the same.
    const auto report = (rig.importFolder / "native-port-report.md").string();
    EXPECT_EQ(request->reportPath, report);
    EXPECT_EQ(request->sourceURL, "https://github.com/acme/tools");
    // Without a native runtime the main action leads to the report; the third command has a
    // runtime and is opened instead.
    EXPECT_EQ(search.primaryAction()->id, "default:conversion-report");
    EXPECT_EQ(search.primaryAction()->subtitle, "~/imports/acme-tools/native-port-report.md");
    EXPECT_EQ(commands[2].primaryAction(), (LauncherCommandPrimaryAction{.id = "default:open-extension-command",
                                                                         .title = "Open Command",
                                                                         .systemImage = "list.bullet.rectangle",
                                                                         .subtitle = "Other"}));

    const auto& context = request->context;
    EXPECT_EQ(context.at("commandName"), "search");
    EXPECT_EQ(context.at("summaryIconPath"), (rig.importFolder / "icon.png").string());
    EXPECT_EQ(context.at("assetPath:search.png"), (rig.importFolder / "assets" / "search.png").string())
        << "the import folder's assets win";
    // A nested asset can be looked up by its path below the assets folder and also by its bare
    // file name, so both keys give the same file.
    EXPECT_EQ(context.at("assetPath:nested/logo.svg"), (rig.source / "assets" / "nested" / "logo.svg").string());
    EXPECT_EQ(context.at("assetPath:logo.svg"), (rig.source / "assets" / "nested" / "logo.svg").string());

    // A source that is a local path is not passed on as a URL, so the request has none.
    const auto local = rig.factory.commands({rig.extension("/home/me/acme")});
    EXPECT_EQ(local[0].execution().action.as<StoreExtensionCommandRequest>()->sourceURL, std::nullopt);
}

TEST(RaycastImportedCommandFactory, ACommandThatCannotRunHereSaysSoAndWhy) {
    ImportedCommandFactoryRig rig;
    auto extension = rig.extension();
    const std::string reason = "Menu-bar commands need a menu bar, which Kestrovane does not have.";
    // The block is stored in the same field as a usable runtime, so a descriptor being present
    // doesn't by itself mean that the command can be opened.
    extension.commands[1].nativeRuntime = RaycastCommandBlocks::blocked(reason);
    // Copies the command out of the returned list, which is gone at the end of this statement; a
    // reference into it would dangle.
    const auto command = rig.factory.commands({extension})[1];
    // The reason takes the place of the subtitle "Copies", so the user sees it before trying the
    // command.
    EXPECT_EQ(command.presentation().subtitle, reason);
    EXPECT_EQ(command.presentation().accessory.text, "Cannot run here");
    EXPECT_EQ(command.primaryAction(),
              (LauncherCommandPrimaryAction{.id = std::string(RaycastImportedCommandFactory::cannotRunActionID),
                                            .title = "Show Why It Cannot Run",
                                            .systemImage = "exclamationmark.triangle",
                                            .subtitle = reason}));
    EXPECT_TRUE(command.execution().action.is<StoreExtensionCommandRequest>()) << "Return still asks the runtime";
}

TEST(RaycastImportedCommandFactory, CommandsOpenNativelyOnlyWhereARuntimeCan) {
    ImportedCommandFactoryRig rig;
    auto extension = rig.extension();
    extension.commands[1].nativeRuntime = RaycastCommandBlocks::blocked("No menu bar.");
    // Stands for the runtime's answer to whether it can open a request. It accepts "search" and
    // refuses the other two.
    const auto opensNatively = [](const StoreExtensionCommandRequest& request) {
        return request.commandID == "search";
    };
    const auto commands = rig.factory.commands({extension});
    const auto opened = [&](const LauncherCommand& command) {
        return RaycastImportedCommandFactory::withRuntimeOpeningAction(command, opensNatively).primaryAction();
    };

    // The record gave "search" no runtime, so its action was the report. The runtime's answer
    // turns that into opening the command.
    EXPECT_EQ(opened(commands[0]), (LauncherCommandPrimaryAction{.id = "default:open-extension-command",
                                                                 .title = "Open Command",
                                                                 .systemImage = "list.bullet.rectangle",
                                                                 .subtitle = "Search"}));
    EXPECT_EQ(opened(commands[1]), commands[1].primaryAction()) << "it keeps the action that tells why";
    ASSERT_TRUE(opened(commands[2]));
    // The reverse case: the descriptor in the record had given this command an opening action, and
    // the refusal takes it back to the report.
    EXPECT_EQ(opened(commands[2])->id, "default:conversion-report") << "no runtime shows it, whatever it was given";
    const LauncherCommand other(LauncherCommandIdentity("app:x", CommandCategory::applications), {.title = "X"}, {},
                                std::nullopt, LauncherCommandSearchMetadata({}, 0), {.action = CommandAction::Noop{}});
    // A command that carries no import request passes through as it was, so it still has no main
    // action.
    EXPECT_EQ(opened(other), std::nullopt);
}

TEST(RaycastImportedCommandFactory, ACommandIsListedWithTheSubtitleItSetWhileItRan) {
    ImportedCommandFactoryRig rig;
    auto writer = makeExtensionDataWriter();
    // The subtitles are stored in the import folder by command name. Writing the one for "search"
    // must not drop the one for "copy", which the checks below confirm.
    ASSERT_TRUE(writeCommandSubtitle(*writer, rig.importFolder, "copy", "3 copied"));
    ASSERT_TRUE(writeCommandSubtitle(*writer, rig.importFolder, "search", "12 found"));
    auto commands = rig.factory.commands({rig.extension()});
    EXPECT_EQ(commands[0].presentation().subtitle, "12 found");
    EXPECT_EQ(commands[1].presentation().subtitle, "3 copied") << "in place of the manifest's";
    // A command that set nothing falls back to its record, and without a subtitle there to the
    // extension's title.
    EXPECT_EQ(commands[2].presentation().subtitle, "Acme Tools");

    ASSERT_TRUE(writeCommandSubtitle(*writer, rig.importFolder, "copy", std::nullopt));
    // The same factory shows the change, so the stored subtitles are read again when commands are
    // built and not kept from the first call.
    commands = rig.factory.commands({rig.extension()});
    EXPECT_EQ(commands[1].presentation().subtitle, "Copies") << "cleared, the manifest's comes back";
    EXPECT_EQ(commands[0].presentation().subtitle, "12 found");

    // Valid JSON of the wrong kind is treated like no file at all: "search" loses "12 found" and
    // shows the extension's title again.
    writeFile(rig.importFolder / std::string(commandSubtitlesFileName), "[\"not an object\"]");
    EXPECT_EQ(rig.factory.commands({rig.extension()})[0].presentation().subtitle, "Acme Tools")
        << "a damaged file sets none";
    // The write reports success although nothing is stored. A command may still be running when
    // its import is removed, and creating the folder for a subtitle would bring back a broken
    // import.
    EXPECT_TRUE(writeCommandSubtitle(*writer, rig.home / "removed-import", "copy", "3 copied"));
    EXPECT_FALSE(fs::exists(rig.home / "removed-import")) << "an import removed meanwhile is not made again";
}

TEST(RaycastImportedCommandFactory, MissingIconsFallBackToTheManifestThenTheExtensionIcon) {
    // The recorded icon of "search" is missing in all cases, so its icon from the manifest is
    // tried next, then the extension icon in the import folder, then the extension icon named in
    // the manifest. "copy" skips the first two steps. With both icon.png and the manifest gone,
    // neither command has a file to show.
    const struct Case {
        const char* name;
        bool deleteImportIcon;
        bool manifestReadable;
        const char* searchIcon; // relative to the temporary home; "" for none
        const char* copyIcon;
    } cases[] = {
        {"manifest readable", false, true, "source/assets/search.png", "imports/acme-tools/icon.png"},
        {"manifest gone", false, false, "imports/acme-tools/icon.png", "imports/acme-tools/icon.png"},
        {"manifest and extension icon gone", true, false, "", ""},
        {"extension icon from the manifest", true, true, "source/assets/search.png", "source/assets/extension.png"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new rig for each case, because the cases delete files that the next one needs.
        ImportedCommandFactoryRig rig;
        if (testCase.deleteImportIcon) {
            fs::remove(rig.importFolder / "icon.png");
        }
        if (!testCase.manifestReadable) {
            fs::remove(rig.source / "package.json");
        }
        const auto expected = [&](const char* relative) {
            return *relative ? std::optional((rig.home / relative).string()) : std::nullopt;
        };
        const auto commands = rig.factory.commands({rig.extension()});
        EXPECT_EQ(commands[0].presentation().icon.localPath, expected(testCase.searchIcon));
        EXPECT_EQ(commands[1].presentation().icon.localPath, expected(testCase.copyIcon));
        // The built-in symbol is set even when an icon file was found, so there is something to
        // show if no file is.
        EXPECT_EQ(commands[0].presentation().icon.systemImage, "puzzlepiece.extension.fill");
        const auto extension = rig.extension();
        // Asking for the path directly must agree with the icon on the built command, including
        // when there is none.
        EXPECT_EQ(rig.factory.iconPath(extension.commands[0], extension), expected(testCase.searchIcon));
    }
}

TEST(RaycastImportedCommandFactory, PaletteActionsDependOnPreferencesAndSource) {
    ImportedCommandFactoryRig rig;
    const StoreExtensionCommandRequest github{.importID = "acme-tools",
                                              .commandID = "search",
                                              .reportPath = (rig.home / "r.md").string(),
                                              .sourceURL = "https://github.com/acme/tools"};
    auto local = github;
    local.sourceURL.reset();
    // The space in the host name makes this an invalid URL, so the source action has to be left
    // out instead of failing when used.
    auto unparsable = github;
    unparsable.sourceURL = "https://exa mple.com";
    // Strips the shared prefix "raycast-import:acme-tools:search" and keeps the ending, such as
    // ":folder". An id shorter than the prefix makes substr throw, which also fails the test.
    const auto ids = [](const std::vector<LauncherAction>& actions) {
        std::vector<std::string> ids;
        for (const auto& action : actions) {
            ids.push_back(action.id.substr(std::string("raycast-import:acme-tools:search").size()));
        }
        return ids;
    };
    const auto extension = rig.extension();
    const struct Case {
        const char* name;
        StoreExtensionCommandRequest request;
        std::optional<StoreInstalledExtension> summary;
        bool hasPreferences;
        // The order is part of the expectation. The preferences action needs both a record and
        // existing preferences, and the source action a URL that can be parsed; the folder and
        // report actions need neither, so they are offered even without a record.
        std::vector<std::string> ids;
    } cases[] = {
        {"all four", github, extension, true, {":folder", ":copy-report", ":preferences", ":source"}},
        {"no record", github, std::nullopt, true, {":folder", ":copy-report", ":source"}},
        {"no preferences", github, extension, false, {":folder", ":copy-report", ":source"}},
        {"local source", local, extension, true, {":folder", ":copy-report", ":preferences"}},
        {"unparsable source", unparsable, extension, false, {":folder", ":copy-report"}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(ids(rig.factory.actions(testCase.request, testCase.summary, testCase.hasPreferences)), testCase.ids)
            << testCase.name;
    }
    // The checks below go by position, which holds because this request meets the conditions for
    // all four actions.
    const auto actions = rig.factory.actions(github, extension, true);
    EXPECT_EQ(actions[0].commandAction, CommandAction(CommandAction::OpenPath{rig.importFolder.string()}));
    EXPECT_TRUE(actions[0].dismissesLauncher);
    // The shortened path is for display. The text copied to the clipboard is the full path, which
    // works outside a shell as well.
    EXPECT_EQ(actions[1].subtitle, "~/r.md");
    EXPECT_EQ(actions[1].commandAction, CommandAction(CommandAction::CopyToClipboard{(rig.home / "r.md").string()}));
    // Preferences are edited through a runtime request. Its item is the import, so the command is
    // named just in the context, next to the import's id.
    EXPECT_EQ(actions[2].commandAction,
              CommandAction(ExtensionRuntimeRequest{.runtimeID = "raycast-preferences",
                                                    .itemKind = "import-preferences",
                                                    .itemID = "acme-tools",
                                                    .displayName = "Acme Tools",
                                                    .action = "edit",
                                                    .context = {{"importID", "acme-tools"}, {"commandID", "search"}}}));
    EXPECT_EQ(actions[3].commandAction, CommandAction(URLLaunch{.url = "https://github.com/acme/tools"}));
    EXPECT_TRUE(actions[3].dismissesLauncher);
}

TEST(RaycastImportedCommandFactory, ReportURLFallsBackToTheImportsRoot) {
    ImportedCommandFactoryRig rig;
    // A report path in the request wins as it is, even when it lies outside the imports root.
    EXPECT_EQ(rig.factory.reportURL({.importID = "acme-tools", .reportPath = "/x/r.md"}), "/x/r.md");
    // Without one, the path is put together from the imports root, the import's id and the fixed
    // report name, so no record is needed to find it.
    EXPECT_EQ(rig.factory.reportURL({.importID = "acme-tools"}),
              (rig.importsRoot / "acme-tools" / "native-port-report.md").string());
}
