#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "LauncherFeature/Search/CommandUsageStore.hpp"
#include "LauncherFeature/Search/QueryHistoryStore.hpp"
#include "Support/ManualExecutor.hpp"

#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>

using namespace kestrovane;
namespace fs = std::filesystem;

namespace {

LauncherCommand application(const std::string& id) {
    LauncherCommandPresentation presentation;
    presentation.title = id;
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications, std::nullopt, std::nullopt,
                                                   std::nullopt, LauncherCommandUsageTrackingPolicy::eligible),
                           std::move(presentation), LauncherCommandContent(), std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{CommandAction::Noop{}});
}

// The child: starts as the launcher does, from what the file holds, then changes the
// preferences, the query history and the usage in turn, generation after generation,
// and writes each generation's number to `progress` once it is made. Each change is
// saved whole, so the file holds one of the states between them; a kill loses only
// changes that had not reached the disk yet.
[[noreturn]] void changeForever(const fs::path& file, int progress) {
    Logger::setSink([](LogLevel, std::string_view, std::string_view) {});
    const FakeClock clock;
    FileUserDefaultsStore defaults(file, clock);
    QueryHistoryStore history(defaults);
    CommandUsageStore usage(defaults, clock);
    bool isOnDisk = false;
    for (auto generation = defaults.integerValue("generation").value_or(0) + 1;; ++generation) {
        defaults.setInteger("generation", generation);
        history.record("query " + std::to_string(generation));
        usage.record(application("app" + std::to_string(generation % 5)));
        if (!std::exchange(isOnDisk, true)) {
            // The first generation reaches the disk before it is reported, so every kill
            // finds a file, however slow the writer is on a busy machine.
            defaults.flush();
        }
        const auto line = std::to_string(generation) + "\n";
        if (::write(progress, line.data(), line.size()) < 0) {
            ::_exit(1);
        }
    }
}

std::string contentsOf(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

// Reads `count` progress lines, so the kill lands wherever the writer happens to be.
void awaitGenerations(int descriptor, int count) {
    char character = 0;
    while (count > 0 && ::read(descriptor, &character, 1) == 1) {
        count -= character == '\n' ? 1 : 0;
    }
}

TEST(StoreCrashSafetyTests, AKilledWriterLeavesAWholeFileTheNextStartReads) {
    kestrovane::test::TemporaryDirectory temporary;
    const auto file = temporary.path() / "kestrovane" / "defaults.json";
    std::mt19937 random(20261214);
    std::int64_t lastGeneration = 0;
    for (int kill = 0; kill < 60; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        FileDescriptor progress(pipe[0]);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            changeForever(file, pipe[1]);
        }
        ::close(pipe[1]);
        awaitGenerations(progress.get(), std::uniform_int_distribution(1, 40)(random));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself after kill " << kill;

        if (!fs::exists(file)) {
            ASSERT_EQ(lastGeneration, 0) << "the file vanished after kill " << kill;
            continue;
        }
        // Whole: it parses, the next start reads it, and no value is ahead of the one
        // changed before it (generation, then query, then usage).
        const auto json = nlohmann::json::parse(contentsOf(file), nullptr, false);
        ASSERT_TRUE(json.is_object()) << "a partial file after kill " << kill;
        const FakeClock clock;
        FileUserDefaultsStore reread(file, clock);
        const auto generation = reread.integerValue("generation");
        ASSERT_TRUE(generation.has_value()) << kill;
        const QueryHistoryStore history(reread);
        if (!history.values().empty()) {
            EXPECT_LE(std::stoll(history.values().front().substr(6)), *generation) << kill;
        }
        const CommandUsageStore usage(reread, clock);
        const bool hasUsage = !usage.counts([](std::string_view) { return true; }).empty();
        EXPECT_TRUE(!hasUsage || !history.values().empty()) << "usage saved before its query at kill " << kill;
        EXPECT_GE(*generation, lastGeneration) << "saved work was lost at kill " << kill;
        lastGeneration = *generation;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            EXPECT_EQ(entry.path().filename().string().find(".unreadable"), std::string::npos) << kill;
        }
    }
    EXPECT_GT(lastGeneration, 0);
}

} // namespace
