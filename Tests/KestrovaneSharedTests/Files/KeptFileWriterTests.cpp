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
    EXPECT_EQ(writer.write(file, "fourth"), std::nullopt);
    EXPECT_EQ(readFile(file), "fourth");
    disk.fill();
    EXPECT_NE(writer.write(file, "fifth"), std::nullopt);
    EXPECT_EQ(told, (std::vector<std::string>{"the disk is full", "the disk is full"}))
        << "a failure after a success is told again";
}
