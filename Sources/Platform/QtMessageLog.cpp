/*
 * Routes Qt's message handler into the application's log: the installed handler asks line() for
 * the level and category, then logs the text under a Logger made for that category.
 */
#include "Platform/QtMessageLog.hpp"

#include <QString>

#include <cstring>

namespace kestrovane {
namespace {

void writeToLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const auto [level, category] = QtMessageLog::line(type, context.category);
    Logger(category).log(level, message.toStdString());
}

} // namespace

void QtMessageLog::install() {
    qInstallMessageHandler(&writeToLog);
}

QtMessageLog::Line QtMessageLog::line(QtMsgType type, const char* category) {
    // Qt may pass a null category, so that is tested before strcmp reads it.
    const bool isDefault = category == nullptr || std::strcmp(category, "default") == 0;
    auto name = isDefault ? std::string("Qt") : std::string(category);
    switch (type) {
    case QtDebugMsg:
        return {LogLevel::debug, std::move(name)};
    case QtInfoMsg:
        return {LogLevel::info, std::move(name)};
    case QtWarningMsg:
        return {LogLevel::warning, std::move(name)};
    case QtCriticalMsg:
    case QtFatalMsg:
        // Critical and fatal share the error level below; Qt itself aborts after the handler
        // returns from a fatal message.
        break;
    }
    return {LogLevel::error, std::move(name)};
}

} // namespace kestrovane
