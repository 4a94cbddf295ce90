#pragma once

#include "KestrovaneShared/Diagnostics/Logger.hpp"

#include <QtGlobal>

#include <string>

namespace kestrovane {

// Qt's own messages (its warnings about a missing sound server, say) as lines of the
// application's log, with a level and a category like every other line: Qt's category
// name, or "Qt" for its default one.
namespace QtMessageLog {

// Sends every Qt message through the log from now on; before the application object,
// so its first messages already come through.
void install();

// The level and category a Qt message is logged with.
struct Line {
    LogLevel level;
    std::string category;

    bool operator==(const Line&) const = default;
};
[[nodiscard]] Line line(QtMsgType type, const char* category);

} // namespace QtMessageLog
} // namespace kestrovane
