/*
 * Runs a Node script and the native repository against one storage file to check that they honour
 * the same lock and keep each other's data. NodeWriter starts the script, and a test waits for its
 * "ready" line before going on, so a missing Node install fails early. The native side uses the
 * live lock with real time and real process lookup.
 */
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStorageRepository.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <QProcess>

#include <gtest/gtest.h>

#include <string>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// A Node process changing the same file under the same lock rules.
class NodeWriter {
public:
    // The timing rules are passed as plain counts taken from LocalStorageLockRules, so the script
    // cannot drift from the native values. Its error output is forwarded to the test's own.
    NodeWriter(const std::filesystem::path& file, const QStringList& command) {
        using Rules = LocalStorageLockRules;
        QStringList arguments = {QString(KESTROVANE_FIXTURES_DIR) + "/store/local-storage/lock-writer.cjs",
                                 QString::fromStdString(file.string()), QString::number(Rules::retryInterval.count()),
                                 QString::number(Rules::waitLimit.count()), QString::number(Rules::staleAge.count())};
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("node", arguments + command);
    }

    // Whether it started and said so.
    bool ready() {
        return process_.waitForStarted(30'000) && process_.waitForReadyRead(30'000) &&
               process_.readLine().trimmed() == "ready";
    }

    bool finishedCleanly() {
        return process_.waitForFinished(60'000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

struct InteropRig {
    TemporaryDirectory temporary;
    StoreExtensionStorageRepository repository{temporary.path(), std::make_shared<LiveStoreFileSystem>(),
                                               std::make_shared<LiveLocalStorageLock>()};
    std::filesystem::path file = repository.storageURL("imp");

    // The folder has to exist up front, since the script may touch the file before the repository
    // has written anything.
    InteropRig() { std::filesystem::create_directories(file.parent_path()); }
};

} // namespace

TEST(LocalStorageNodeInterop, ANumberTheHostWroteSurvivesANativeSetOfAnotherKey) {
    InteropRig rig;
    NodeWriter node(rig.file, {"number", "count", "5"});
    ASSERT_TRUE(node.ready()) << "node (scripts/install-deps installs it) did not start";
    ASSERT_TRUE(node.finishedCleanly());

    rig.repository.setValue("dark", "theme", "imp");

    // The 5 stays a JSON number: rewriting it as "5" would change its type for the script,
    // although value() hands it out as text.
    EXPECT_EQ(readFile(rig.file), "{\n  \"count\" : 5,\n  \"theme\" : \"dark\"\n}");
    EXPECT_EQ(rig.repository.value("count", "imp"), "5");
}

TEST(LocalStorageNodeInterop, InterleavedSetsFromBothSidesKeepEveryKey) {
    constexpr int count = 50;
    InteropRig rig;
    NodeWriter node(rig.file, {"sets", QString::number(count), "node-"});
    ASSERT_TRUE(node.ready()) << "node (scripts/install-deps installs it) did not start";

    for (int index = 0; index < count; ++index) {
        rig.repository.setValue(std::to_string(index), "native-" + std::to_string(index), "imp");
    }
    ASSERT_TRUE(node.finishedCleanly());

    const auto values = rig.repository.values("imp");
    // The key prefixes keep the two sides apart, so 50 sets each must leave 100 keys. A read and
    // write outside the lock could drop the other side's latest key and lower the count.
    EXPECT_EQ(values.size(), 2U * count);
    for (int index = 0; index < count; ++index) {
        EXPECT_EQ(values.at("native-" + std::to_string(index)), std::to_string(index));
        EXPECT_EQ(values.at("node-" + std::to_string(index)), std::to_string(index));
    }
    EXPECT_FALSE(std::filesystem::exists(LiveLocalStorageLock::lockPath(rig.file)));
}
