/*
 * Checks a writer that saves files and reports trouble through a log and a handler. Failed writes
 * are returned to the caller and logged, but the handler hears of a repeated cause just once until
 * a write succeeds. A file that cannot be read can be moved aside under a new name, which has a
 * handler of its own. A simulated disk that can be filled and freed provides the failures.
 */
#include "KestrovaneShared/Files/KeptFileWriter.hpp"

#include "Support/LogCapture.hpp"
#include "Support/SmallDisk.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

TEST(KeptFileWriterTests, AFailureIsLoggedWithItsCauseToldOncePerCauseAndLeavesTheFileWhole) {
    TemporaryDirectory folder;
    const auto file = folder.path() / "kept" / "values.json";
    SmallDisk disk;
    KeptFileWriter writer("Store", "the extension settings", disk.writer());
    std::vector<std::string> told;
    writer.setFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    LogCapture log;

    ASSERT_EQ(writer.write(file, "first"), std::nullopt);
    disk.fill();
    EXPECT_EQ(writer.write(file, "second"), SaveFailure::of(std::make_error_code(std::errc::no_space_on_device)));
    // The caller still gets the failure and the log gets a second line, though the handler stays
    // silent.
    EXPECT_NE(writer.write(file, "third"), std::nullopt);
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "one cause is told once";
    EXPECT_EQ(readFile(file), "first");
    const auto lines = log.lines("Store");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::error);
    EXPECT_NE(lines[0].message.find("Could not save the extension settings: Could not write " + file.string()),
              std::string::npos)
        << lines[0].message;
    EXPECT_NE(lines[0].message.find("No space left on device"), std::string::npos) << lines[0].message;

    disk.free();
    // This success clears the remembered cause, so the same full disk is reported again below.
    EXPECT_EQ(writer.write(file, "fourth"), std::nullopt);
    EXPECT_EQ(readFile(file), "fourth");
    disk.fill();
    EXPECT_NE(writer.write(file, "fifth"), std::nullopt);
    EXPECT_EQ(told, (std::vector<std::string>{"the disk is full", "the disk is full"}))
        << "a failure after a success is told again";
}

TEST(KeptFileWriterTests, AFileSetAsideIsToldOnceAndOneAlreadyMovedByAnotherReaderIsNotToldAgain) {
    TemporaryDirectory folder;
    const auto file = folder.path() / "kept" / "values.json";
    writeFile(file, "{\"cut");
    KeptFileWriter writer("Store", "the extension settings");
    std::vector<SetAsideFile> told;
    writer.setSetAsideHandler([&told](const SetAsideFile& kept) { told.push_back(kept); });
    const LogCapture log;

    EXPECT_TRUE(writer.setAside(file, "it is not valid JSON"));
    // The file is already gone, which counts as success because its path is free. Nothing was
    // moved this time, so there is no second report or log line.
    EXPECT_TRUE(writer.setAside(file, "it is not valid JSON")) << "nothing is left in the way";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].original, file);
    EXPECT_TRUE(told[0].keptAs.filename().string().starts_with("values.json.unreadable-")) << told[0].keptAs;
    // The damaged content is kept byte for byte under the new name, so it can still be recovered.
    EXPECT_EQ(readFile(told[0].keptAs), "{\"cut");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(log.lines("Store").size(), 1u);
}
