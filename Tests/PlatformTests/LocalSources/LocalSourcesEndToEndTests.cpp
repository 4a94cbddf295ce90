/*
 * Takes desktop files, system commands and a file search from disk to ranked results, with the
 * real loaders and scorer and only the clock, queues, folder watcher and settings store replaced.
 * The first test loads the command index and the file rows separately, drains the pool and the
 * main queue, then joins both lists and ranks them for a query. The second loads applications
 * directly under different locales and checks which names and keywords a query can match. Both
 * point the XDG data variables at a temporary folder first, so that applications installed on the
 * machine stay out of the results.
 */
#include "Platform/LocalSources/LauncherLocalSourceClients.hpp"

#include "ApplicationsFeature/LauncherSystemCommandCatalog.hpp"
#include "ApplicationsFeature/SystemCommandEnvironment.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/LauncherCommandIndexCoordinator.hpp"
#include "Support/InMemoryFolderWatcher.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::ScopedEnvironment;
using kestrovane::test::writeFile;

TEST(LocalSourcesEndToEndTests, FixtureApplicationsSystemCommandsAndFilesAppearRankedForAQuery) {
    kestrovane::test::TemporaryDirectory root;
    writeFile(root.path() / "data/applications/org.example.Budget.desktop",
              "[Desktop Entry]\nType=Application\nName=Budget Planner\nExec=budget %F\n");
    writeFile(root.path() / "data/applications/org.example.Paint.desktop",
              "[Desktop Entry]\nType=Application\nName=Paint\nExec=paint\n");
    writeFile(root.path() / "files/budget-2025.ods", "sheet");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (root.path() / "data").string());
    // Names a folder that is never created, so no system-wide applications are found. Leaving the
    // variable unset would bring in the standard system folders.
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", (root.path() / "no-system-data").string());

    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    InMemoryUserDefaultsStore store;
    store.setString("fileSearch.searchScopes", (root.path() / "files").string());
    store.setString("fileSearch.ignorePatterns", "*.tmp");

    const auto applications =
        LauncherLocalSourceClients::applications(pool, main, std::make_shared<InMemoryFolderWatcher>());
    const auto system = LauncherLocalSourceClients::systemCommands(
        [] { return LauncherSystemCommandCatalog::commands(SystemCommandEnvironment{}); });
    // The extension and store loaders give nothing, which leaves the applications and the system
    // commands as the sources that are filled.
    const LauncherCommandIndexCoordinator index{
        .loadAppCommands = applications.loadCommands,
        .loadExtensionCommands = [](const CancellationToken&, LauncherCommandsCompletion done) { done({}); },
        .loadStoreExtensions = [] { return StoreInstalledExtensions{}; },
        .loadStoreCommands = [](const StoreInstalledExtensions&) { return std::vector<LauncherCommand>{}; },
        .loadSystemCommands = system.loadCommands,
    };
    std::vector<LauncherCommand> catalogue;
    // The callback fills `catalogue` by reference and may run only when the queues are drained, so
    // the list must not be read before that.
    index.load({}, [&](LauncherCommandIndexResult result) { catalogue = std::move(result.commands); });
    const auto files = LauncherLocalSourceClients::fileSearch(
        pool, main,
        LocalSourcesFactory::fileSearch(FileSearchPreferencesClient::userDefaults(store), clock,
                                        (root.path() / "no.db").string()));
    std::vector<LauncherCommand> fileRows;
    files.search("budget", {}, [&](std::vector<LauncherCommand> rows) { fileRows = std::move(rows); });
    pool.runAll();
    main.runUntilIdle();
    // The fixture's two applications are part of this count, so another desktop file above would
    // change it. File rows are not included, as they arrive in their own list.
    ASSERT_EQ(catalogue.size(), 32u);

    auto all = catalogue;
    all.insert(all.end(), fileRows.begin(), fileRows.end());
    std::vector<std::string> ranked;
    for (const auto& command : CommandScorer::rank(all, "budget")) {
        ranked.push_back(command.id());
    }
    // The application ranks ahead of the file although both names begin with "budget", and Paint
    // is left out altogether.
    EXPECT_EQ(ranked, (std::vector<std::string>{
                          "app:" + (root.path() / "data/applications/org.example.Budget.desktop").string(),
                          "file:" + (root.path() / "files/budget-2025.ods").string()}));

    ranked.clear();
    for (const auto& command : CommandScorer::rank(all, "lock")) {
        ranked.push_back(command.id());
    }
    // The same joined list is ranked again; neither the applications nor the file match "lock", so
    // one system command remains.
    EXPECT_EQ(ranked, (std::vector<std::string>{"system:lock-screen"}));
}

TEST(LocalSourcesEndToEndTests, ApplicationsAreFoundByTheirGenericNameAndKeywordsInTheUsersLanguage) {
    kestrovane::test::TemporaryDirectory root;
    const auto applications = root.path() / "data/applications";
    writeFile(applications / "org.gnome.Terminal.desktop",
              "[Desktop Entry]\nType=Application\nName=Terminal\nExec=gnome-terminal\n"
              "GenericName=Terminal Emulator\nGenericName[de]=Terminal-Emulator\n"
              "Keywords=shell;prompt;command;commandline;cmd;\nKeywords[de]=Shell;Befehlszeile;Eingabeaufforderung;\n");
    writeFile(applications / "org.gnome.TextEditor.desktop",
              "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gnome-text-editor %U\n"
              "Keywords=Text;Plaintext;Write;gedit;\n");
    writeFile(applications / "org.example.Paint.desktop",
              "[Desktop Entry]\nType=Application\nName=Paint\nExec=paint\n");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (root.path() / "data").string());
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", (root.path() / "no-system-data").string());
    const auto terminal = "app:" + (applications / "org.gnome.Terminal.desktop").string();
    const auto editor = "app:" + (applications / "org.gnome.TextEditor.desktop").string();

    struct Case {
        const char* locale;
        const char* query;
        std::vector<std::string> found;
    };
    // Under de_DE the [de] keys replace the plain ones key by key. Terminal has German keywords,
    // so "cmd" no longer finds it, while the editor has none, so its plain keywords still apply
    // and "gedit" finds it in both locales. Under C.UTF-8 the German keywords are not searched, so
    // "befehlszeile" finds nothing.
    const std::vector<Case> cases = {
        {"C.UTF-8", "shell", {terminal}},
        {"C.UTF-8", "cmd", {terminal}},
        {"C.UTF-8", "emulator", {terminal}},
        {"C.UTF-8", "gedit", {editor}},
        {"C.UTF-8", "plaintext", {editor}},
        {"C.UTF-8", "befehlszeile", {}},
        {"de_DE.UTF-8", "befehlszeile", {terminal}},
        {"de_DE.UTF-8", "terminal-emulator", {terminal}},
        {"de_DE.UTF-8", "cmd", {}}, // the German keywords replace the English ones
        {"de_DE.UTF-8", "gedit", {editor}},
    };
    for (const auto& item : cases) {
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the machine's own
        // language cannot interfere. It is set before the load because the locale decides which
        // keys are read, and the applications are loaded afresh for each case.
        const ScopedEnvironment language("LC_ALL", item.locale);
        std::vector<std::string> found;
        for (const auto& command : CommandScorer::rank(LocalSourcesFactory::loadApplicationCommands()(), item.query)) {
            found.push_back(command.id());
        }
        EXPECT_EQ(found, item.found) << item.locale << " " << item.query;
    }
}
