/*
 * Checks how catalogue extensions become launcher commands, from ids, texts, icons and priorities
 * to install requests and follow-up actions. The fixture supplies a sample extension, an installed
 * record and a newly built repository, and the tests vary the fields they are about. storeCommands
 * takes the extensions, the installed records and the start of the page; a resulting command can
 * then go to the static actions function, which offers extras for catalogue installs. The tests
 * advance neither clock nor executor nor worker pool, so what they check is ready when the call
 * returns.
 */
#include "StoreFeature/Catalog/RaycastCatalogRepository.hpp"
#include "StoreFeature/Catalog/RaycastStoreExtension.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

// The closing slash matters because tests append the slug directly. With my-ext this gives the
// address expected in the install request and in the browser and copy actions.
constexpr std::string_view folder = "https://github.com/raycast/extensions/tree/main/extensions/";
constexpr std::string_view raw = "https://raw.githubusercontent.com/raycast/extensions/main/extensions/";

class RaycastCatalogStoreCommands : public ::testing::Test {
protected:
    // Builds a new repository on each call, so no test depends on what an earlier call left in
    // one. It is given pointers to the fixture's clock, pool and executor and must not outlive
    // them; the tests use it as a temporary.
    [[nodiscard]] RaycastCatalogRepository repository() {
        return RaycastCatalogRepository({.directories = {"/nonexistent/.kestrovane"},
                                         .fileSystem = std::make_shared<test::DiskStoreFileSystem>(),
                                         .clock = &clock_,
                                         .workers = &pool_,
                                         .mainExecutor = &executor_});
    }
    // Slug, package name and title all differ, so mixing them up shows in the expected ids and
    // keywords. No icon is set, which is why the install test expects no remote address.
    [[nodiscard]] static RaycastStoreExtension extension(std::string slug = "my-ext") {
        return {.slug = std::move(slug),
                .packageName = "my-package",
                .title = "My Extension",
                .description = "Manage tasks",
                .author = "jane",
                .categories = {"Productivity", "Utilities"},
                .keywords = {"Todo"},
                .commandCount = 3};
    }
    // Matching is tested through the source alone; the other members keep their defaults.
    [[nodiscard]] static StoreInstalledExtension installed(std::string source) {
        StoreInstalledExtension record;
        record.source = std::move(source);
        return record;
    }

    // Must stay declared before executor_, whose initialiser uses it, since members are built in
    // order of declaration.
    FakeClock clock_;
    ManualExecutor executor_{clock_};
    ManualWorkerPool pool_;
};

TEST_F(RaycastCatalogStoreCommands, BuildsAnInstallCommandPerExtension) {
    const auto commands = repository().storeCommands({extension()}, {}, 0);
    ASSERT_EQ(commands.size(), 1U);
    const auto& command = commands.front();
    const auto address = std::string(folder) + "my-ext";
    EXPECT_EQ(command.id(), "store:raycast:my-ext");
    EXPECT_EQ(command.identity().category, CommandCategory::extensions);
    EXPECT_EQ(command.identity().usageKey, "store:raycast:my-ext");
    EXPECT_EQ(command.presentation().title, "My Extension");
    // Of the two categories just the first appears; Utilities is left out.
    EXPECT_EQ(command.presentation().subtitle, "Manage tasks by jane \u00b7 Productivity");
    EXPECT_EQ(command.presentation().icon.systemImage, "puzzlepiece.extension.fill");
    EXPECT_EQ(command.presentation().icon.remoteURL, std::nullopt);
    EXPECT_EQ(command.presentation().accessory.text, "3 commands");
    EXPECT_EQ(command.presentation().accessory.rendering, LauncherCommandAccessory::Rendering::badge);
    // The order counts here: three fixed words, then the slug, the package name and the
    // extension's own keywords.
    EXPECT_EQ(command.search().keywords(),
              (std::vector<std::string>{"store", "raycast", "extension", "my-ext", "my-package", "Todo"}));
    // The request pairs the folder address with the purpose catalogInstall. The actions test at
    // the end shows that losing either one costs the command its extra actions.
    EXPECT_EQ(command.execution().action,
              CommandAction(ExtensionImportRequest{ExtensionImportRequest::Input{address},
                                                   ExtensionImportRequest::Purpose::catalogInstall, "My Extension"}));
    EXPECT_FALSE(command.execution().dismissesLauncher);
    EXPECT_EQ(command.primaryAction(),
              (LauncherCommandPrimaryAction{"default:install-extension", "Install", "square.and.arrow.down",
                                            "Manage tasks by jane \u00b7 Productivity"}));
}

TEST_F(RaycastCatalogStoreCommands, PrioritiesFollowThePagesStart) {
    const auto commands = repository().storeCommands({extension("a"), extension("b")}, {}, 80);
    ASSERT_EQ(commands.size(), 2U);
    // Both numbers fit 30 plus the page start plus the position in the page: 30 + 80 + 0 and 30 +
    // 80 + 1. A following page thus continues the numbering instead of starting over.
    EXPECT_EQ(commands[0].search().priority(), 110);
    EXPECT_EQ(commands[1].search().priority(), 111);
}

TEST_F(RaycastCatalogStoreCommands, MatchesInstalledSourcesByNormalizedAddress) {
    struct Case {
        std::string source;
        bool installed;
    };
    // The comparison overlooks letter case, a leading www, a closing slash and master in place of
    // main. It is no prefix test, as my-ext-2 shows, and another branch such as dev counts as a
    // different source.
    const std::vector<Case> cases = {
        {"https://www.github.com/raycast/extensions/tree/master/extensions/My-Ext/", true},
        {"https://github.com/raycast/extensions/tree/main/extensions/my-ext", true},
        {"HTTPS://GITHUB.COM/raycast/extensions/tree/main/extensions/my-ext", true},
        {"https://github.com/raycast/extensions/tree/main/extensions/my-ext-2", false},
        {"https://github.com/raycast/extensions/tree/dev/extensions/my-ext", false},
        {"/home/me/my-ext", false},
    };
    for (const auto& c : cases) {
        // Taken by value because front refers into a temporary vector that is gone after this
        // statement.
        const auto command = repository().storeCommands({extension()}, {installed(c.source)}, 0).front();
        EXPECT_EQ(command.presentation().accessory.text, c.installed ? "Installed" : "3 commands") << c.source;
        EXPECT_EQ(command.primaryAction()->title, c.installed ? "Reinstall" : "Install") << c.source;
        EXPECT_EQ(command.primaryAction()->id,
                  c.installed ? "default:reinstall-extension" : "default:install-extension")
            << c.source;
    }
}

TEST_F(RaycastCatalogStoreCommands, IconsComeFromTheRawRepository) {
    struct Case {
        std::optional<std::string> icon;
        std::optional<std::string> address;
    };
    // A bare file name is looked up under assets, while one containing a slash is taken relative
    // to the extension's folder. Surrounding white space is trimmed, a space inside becomes %20
    // and a percent sign %25, but @, colons, parentheses and the double slash in a//b stay as they
    // are. Blank text, a JSON object with light and dark variants and a missing icon give no
    // address.
    const std::vector<Case> cases = {
        {"command-icon.png", std::string(raw) + "my-ext/assets/command-icon.png"},
        {"images/my icon.png", std::string(raw) + "my-ext/images/my%20icon.png"},
        {"  logo@2x:(dark).png\n", std::string(raw) + "my-ext/assets/logo@2x:(dark).png"},
        {"a//b%.png", std::string(raw) + "my-ext/a//b%25.png"},
        {"   ", std::nullopt},
        {R"({"light": "a.png", "dark": "b.png"})", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto item = extension();
        item.icon = c.icon;
        EXPECT_EQ(repository().addresses().iconURL(item), c.address) << c.icon.value_or("(none)");
    }
}

TEST_F(RaycastCatalogStoreCommands, SubtitleAndAccessoryTexts) {
    struct Case {
        std::optional<std::string> author;
        std::vector<std::string> categories;
        std::int64_t commandCount;
        std::string subtitle;
        std::string accessory;
    };
    // A missing part takes its joiner with it: no author means no "by", and no categories means no
    // dot. The singular is used for 1, while 0 reads "0 commands".
    const std::vector<Case> cases = {
        {"jane", {"Productivity", "Utilities"}, 1, "Manage tasks by jane \u00b7 Productivity", "1 command"},
        {std::nullopt, {"Productivity"}, 0, "Manage tasks \u00b7 Productivity", "0 commands"},
        {"jane", {}, 12, "Manage tasks by jane", "12 commands"},
        {std::nullopt, {}, 2, "Manage tasks", "2 commands"},
    };
    for (const auto& c : cases) {
        auto item = extension();
        item.author = c.author;
        item.categories = c.categories;
        item.commandCount = c.commandCount;
        const auto command = repository().storeCommands({item}, {}, 0).front();
        EXPECT_EQ(command.presentation().subtitle, c.subtitle);
        EXPECT_EQ(command.presentation().accessory.text, c.accessory);
    }
}

TEST_F(RaycastCatalogStoreCommands, OffersBrowserCopyAndRefreshActionsOnlyForCatalogueCommands) {
    const auto command = repository().storeCommands({extension()}, {}, 0).front();
    const auto address = std::string(folder) + "my-ext";
    const auto actions = RaycastCatalogRepository::actions(command);
    ASSERT_EQ(actions.size(), 3U);
    EXPECT_EQ(actions[0], LauncherAction::symbol("store:raycast:my-ext:open-browser", "Open in Browser", address,
                                                 "safari", std::nullopt, URLLaunch{address, std::nullopt}, true));
    EXPECT_EQ(actions[1],
              LauncherAction::symbol("store:raycast:my-ext:copy-url", "Copy Extension URL", address, "doc.on.doc",
                                     std::nullopt, CommandAction::CopyToClipboard{address}, false));
    EXPECT_EQ(actions[2].title, "Refresh Store Catalogue");
    const auto* update = actions[2].commandAction.as<ExtensionRuntimeRequest>();
    // Stops the test if the action holds some other kind of request, since the next line
    // dereferences the pointer.
    ASSERT_TRUE(update);
    EXPECT_TRUE(RaycastCatalogRepository::isUpdateRequest(*update));
    EXPECT_FALSE(actions[2].dismissesLauncher);

    // Each request alters one half of what marks a catalogue install: the first keeps the address
    // but is a user import, the second keeps the purpose but takes its input from the clipboard.
    for (const auto& request :
         {ExtensionImportRequest{ExtensionImportRequest::Input{address}, ExtensionImportRequest::Purpose::userImport},
          ExtensionImportRequest{ExtensionImportRequest::Clipboard{},
                                 ExtensionImportRequest::Purpose::catalogInstall}}) {
        // Everything except the execution comes from the real catalogue command, so an id starting
        // with store:raycast is not enough to earn the actions; the request decides.
        const LauncherCommand other(command.identity(), command.presentation(), command.content(), std::nullopt,
                                    command.search(), {.action = request});
        EXPECT_TRUE(RaycastCatalogRepository::actions(other).empty());
    }
}

} // namespace
} // namespace kestrovane
