// File search over 10,000 files with each finder, and the application catalogue
// scan over 2,650 desktop entries, and over 50,000 beside one of 10 MB.
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchService.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/FileSearch/PlocateFileFinder.hpp"
#include "Platform/FileSearch/WalkingFileFinder.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kestrovane;
namespace fs = std::filesystem;

namespace {

// A fresh folder that lives as long as the benchmark program.
class Fixture {
public:
    // mkdtemp writes the unique name over the six X characters, so the pattern has to be a mutable
    // string, and root_ is set only after the call has filled it in.
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "kestrovane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        root_ = pattern;
    }
    // The error_code overload keeps a failed cleanup from throwing out of the destructor, which
    // would end the program.
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    [[nodiscard]] const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// 100 folders of 100 files under home/, a few of them named like the query.
const Fixture& fileTree() {
    // A function-local static is built on the first call only, so the walker and plocate
    // benchmarks search the same tree and neither pays for writing it twice.
    static const Fixture fixture = [] {
        Fixture made;
        for (int folder = 0; folder < 100; ++folder) {
            const auto directory = made.root() / "home" / ("project-" + std::to_string(folder));
            fs::create_directories(directory);
            // File 0 of folders 0, 10, 20 up to 90 takes the report name instead of notes-0.txt,
            // so the total stays at 100 x 100 = 10,000 files with ten reports among them.
            for (int file = 0; file < 100; ++file) {
                // Only ten files match, so the walker has to visit the whole tree.
                const auto name = folder % 10 == 0 && file == 0 ? "Quarterly-Report-" + std::to_string(folder) + ".pdf"
                                                                : "notes-" + std::to_string(file) + ".txt";
                // The stream is a temporary, so each file is flushed and closed at the end of this
                // statement and no handles pile up.
                std::ofstream(directory / name) << "x";
            }
        }
        return made;
    }();
    return fixture;
}

// Runs one query repeatedly through a complete search service that differs between callers only in
// its finder. Tree, preferences and service are set up before the loop, so their cost is not
// timed, while the pattern cache and the finder live on from one iteration to the next.
void searchFiles(benchmark::State& state, std::shared_ptr<const FileFinder> finder) {
    const auto home = (fileTree().root() / "home").string();
    // The tree holds no node_modules folder and no .tmp file, so the two ignore patterns can add
    // work without removing a match.
    const FileSearchPreferences preferences{true, {"~"}, {"node_modules", "*.tmp"}, false, true};
    const FileSearchService service(
        {[preferences] { return preferences; }, [](const FileSearchPreferences&) {}},
        FileSearchPipeline(std::move(finder),
                           FileSearchIgnorePolicy(home, std::make_shared<FileSearchIgnoreFilePatternCache>())),
        {});
    for (auto _ : state) {
        auto rows = service.launcherCommands("report", {});
        // The result count must equal the limit exactly, so a finder that returns nothing quickly
        // is reported as an error instead of as a good time. With ten reports in the tree, raising
        // the limit above ten calls for more matching files in the fixture.
        if (rows.size() != FileSearchService::launcherResultLimit) {
            state.SkipWithError("the search found too few files");
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void BM_FileSearchWalker10000Files(benchmark::State& state) {
    // Static storage keeps the clock alive for longer than any finder built on it.
    static const SystemClock clock;
    searchFiles(state, std::make_shared<WalkingFileFinder>(clock, std::chrono::seconds(10)));
}
BENCHMARK(BM_FileSearchWalker10000Files)->Unit(benchmark::kMillisecond);

// Indexes the shared tree once, then times searches against that index. The benchmark library may
// call this function several times while it settles on an iteration count, so an existing database
// is reused instead of being rebuilt.
void BM_FileSearchPlocate10000Files(benchmark::State& state) {
    const auto database = (fileTree().root() / "plocate.db").string();
    // The -l 0 option turns off the visibility requirement, -U names the folder to index and -o
    // the output file. The database sits beside home/, outside the indexed folder, so it never
    // becomes an entry of its own index. The single quotes keep a temporary path with spaces in
    // one piece.
    const auto command =
        "updatedb -l 0 -U '" + (fileTree().root() / "home").string() + "' -o '" + database + "' 2>/dev/null";
    if (!fs::exists(database) && std::system(command.c_str()) != 0) {
        state.SkipWithError("updatedb is not installed");
        return;
    }
    searchFiles(state, PlocateFileFinder::make(database));
}
BENCHMARK(BM_FileSearchPlocate10000Files)->Unit(benchmark::kMillisecond);

void BM_ApplicationCatalogScan2650Entries(benchmark::State& state) {
    // Even indexes go to user/ and odd ones to system/, 1,325 entries each. Every index gives a
    // different file name, so no entry in one folder shares its name with one in the other and the
    // scan is expected to return all 2,650.
    static const Fixture fixture = [] {
        Fixture made;
        for (int index = 0; index < 2650; ++index) {
            const auto folder = made.root() / (index % 2 == 0 ? "user" : "system") / "applications";
            // Called for every entry, but it does nothing once the folder exists.
            fs::create_directories(folder);
            std::ofstream(folder / ("org.example.App" + std::to_string(index) + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=Application " << index << "\nName[de]=Anwendung " << index
                << "\nName[fr]=Application " << index << "\nComment=Does things\nKeywords=one;two;three;\nIcon=app-"
                << index << "\nExec=/usr/bin/app-" << index << " --new-window %U\nCategories=Utility;\n";
        }
        return made;
    }();
    XdgEnvironment environment;
    // Each entry carries a plain, a German and a French name, so a German locale gives the scan a
    // translation to choose.
    environment.messagesLocale = "de_DE.UTF-8";
    const std::vector<std::string> directories = {(fixture.root() / "user/applications").string(),
                                                  (fixture.root() / "system/applications").string()};
    for (auto _ : state) {
        auto applications = DesktopApplicationCatalog::scan(directories, environment);
        if (applications.size() != 2650) {
            state.SkipWithError("the scan missed entries");
            return;
        }
        benchmark::DoNotOptimize(applications);
    }
}
BENCHMARK(BM_ApplicationCatalogScan2650Entries)->Unit(benchmark::kMillisecond);

// The process's peak resident memory, in kilobytes.
double peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel keeps VmHWM as a high-water mark, so it does not drop when memory is
        // released. For a line such as "VmHWM:   20480 kB", substr(6) cuts off the label, and stod
        // skips the blanks and stops at the unit, giving 20480.
        if (line.starts_with("VmHWM:")) {
            return std::stod(line.substr(6));
        }
    }
    // Without a readable status file or the expected line both readings are 0, and the reported
    // growth is then 0 as well.
    return 0;
}

// The aim: the scan's memory grows with the entries' own size, never with a file
// nobody wrote by hand (the 10 MB entry is not read at all).
void BM_ApplicationCatalogScan50000Entries(benchmark::State& state) {
    static const Fixture fixture = [] {
        Fixture made;
        const auto folder = made.root() / "applications";
        fs::create_directories(folder);
        for (int index = 0; index < 50'000; ++index) {
            std::ofstream(folder / ("app" + std::to_string(index) + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=App " << index << "\nExec=app-" << index << " %U\n";
        }
        // This entry has the same Type, Name and Exec keys as the others and differs by a Keywords
        // value of 10 << 20 = 10,485,760 bytes. If the scan accepted it, the count would be 50,001
        // and the check in the loop would fail.
        std::ofstream(folder / "huge.desktop")
            << "[Desktop Entry]\nType=Application\nName=Huge\nExec=huge\nKeywords=" << std::string(10 << 20, 'k')
            << "\n";
        return made;
    }();
    const XdgEnvironment environment;
    const std::vector<std::string> directories = {(fixture.root() / "applications").string()};
    // Taken after the fixture exists, so the memory used to build it, the 10 MB string included,
    // is already part of the peak. Only a scan that climbs above everything the process has used
    // so far shows up as growth.
    const auto before = peakResidentKilobytes();
    for (auto _ : state) {
        auto applications = DesktopApplicationCatalog::scan(directories, environment);
        if (applications.size() != 50'000) {
            state.SkipWithError("the scan missed entries or read the huge one");
            return;
        }
        benchmark::DoNotOptimize(applications);
    }
    state.counters["peakGrowthKB"] = peakResidentKilobytes() - before;
}
// The fixed count of three keeps the run short and makes the memory counter cover the same number
// of scans each time.
BENCHMARK(BM_ApplicationCatalogScan50000Entries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
