/*
 * Checks how Qt's messages become log lines: first the mapping from message type and category to
 * level and name, then real messages sent through the installed handler into a captured log.
 */
#include "Platform/QtMessageLog.hpp"

#include "Support/LogCapture.hpp"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using Line = kestrovane::test::LoggedLine;

namespace {
Q_LOGGING_CATEGORY(audioDevices, "qt.multimedia.audio")
}

TEST(QtMessageLogTests, EachQtLevelHasALevelOfTheLog) {
    struct Case {
        QtMsgType type;
        const char* category;
        QtMessageLog::Line line;
    };
    // Both the category "default" and a null one become the name "Qt", while other categories keep
    // their own. Critical and fatal messages share the error level.
    const std::vector<Case> cases = {
        {QtDebugMsg, "default", {LogLevel::debug, "Qt"}},
        {QtInfoMsg, "qt.multimedia", {LogLevel::info, "qt.multimedia"}},
        {QtWarningMsg, "default", {LogLevel::warning, "Qt"}},
        {QtCriticalMsg, "qt.qpa.xcb", {LogLevel::error, "qt.qpa.xcb"}},
        {QtFatalMsg, nullptr, {LogLevel::error, "Qt"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtMessageLog::line(c.type, c.category), c.line) << c.category;
    }
}

// What Qt Multimedia says without a sound server reaches the log as a warning line.
TEST(QtMessageLogTests, QtsMessagesBecomeLinesOfTheLog) {
    const test::LogCapture capture;
    QtMessageLog::install();
    qWarning("PulseAudioService: pa_context_connect() failed");
    qCWarning(audioDevices, "No audio device detected");
    // A null handler restores Qt's default one, so later tests in this process do not go on
    // logging through ours.
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(capture.lines(),
              (std::vector<Line>{{LogLevel::warning, "Qt", "PulseAudioService: pa_context_connect() failed"},
                                 {LogLevel::warning, "qt.multimedia.audio", "No audio device detected"}}));
}
