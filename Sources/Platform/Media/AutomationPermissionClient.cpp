/*
 * Answers whether a media player can be driven by looking for its MPRIS name among the names on
 * the session bus. A check hops from the caller to the worker queue, where the names are listed
 * and matched, and its answer comes back through the main executor. The name lister is passed in,
 * so the matching itself needs no bus.
 */
#include "Platform/Media/AutomationPermissionClient.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <QDBusConnection>
#include <QDBusMessage>

#include <algorithm>

namespace kestrovane {
namespace {

constexpr std::string_view mprisPrefix = "org.mpris.MediaPlayer2.";

// Restricts targets to ASCII letters, digits, '_', '-' and '.'. The empty test is needed because
// all_of is true for an empty range.
bool isPlayerName(std::string_view target) {
    return !target.empty() && std::all_of(target.begin(), target.end(), [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
               (character >= '0' && character <= '9') || character == '_' || character == '-' || character == '.';
    });
}

std::optional<std::vector<std::string>> sessionBusNames() {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    const auto reply = bus.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    // An error reply has another message type. The argument test must come before first(), which
    // needs a non-empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& name : reply.arguments().first().toStringList()) {
        names.push_back(name.toStdString());
    }
    return names;
}

} // namespace

AutomationPermissionStatus
AutomationPermissionClient::statusForBusNames(const std::optional<std::vector<std::string>>& busNames,
                                              std::string_view target) {
    if (!busNames || !isPlayerName(target)) {
        return AutomationPermissionStatus::unavailable;
    }
    const std::string exact = std::string(mprisPrefix) + std::string(target);
    const bool running = std::any_of(busNames->begin(), busNames->end(), [&](const std::string& name) {
        // For "vlc", both "org.mpris.MediaPlayer2.vlc" and "org.mpris.MediaPlayer2.vlc.instance42"
        // match, while "org.mpris.MediaPlayer2.vlcx" does not, because the character after the
        // exact name must be a dot. The size test keeps that index in range.
        return name == exact || (name.size() > exact.size() && name.starts_with(exact) && name[exact.size()] == '.');
    });
    return running ? AutomationPermissionStatus::authorized : AutomationPermissionStatus::notRunning;
}

AutomationPermissionClient AutomationPermissionClient::make(MainExecutor& main, std::shared_ptr<WorkerPool> queue,
                                                            BusNameLister listBusNames) {
    Check inspect = [&main, queue, listBusNames](const std::string& target, CancellationToken token,
                                                 Completion completion) {
        runInBackground<AutomationPermissionStatus>(
            *queue, main, token,
            [listBusNames, target](const CancellationToken&) { return statusForBusNames(listBusNames(), target); },
            std::move(completion));
    };
    return {inspect, inspect};
}

AutomationPermissionClient AutomationPermissionClient::live(MainExecutor& main) {
    // The single thread is what keeps checks in order. The client's functions share ownership of
    // the pool, so it lives until their last copy is gone.
    return make(main, std::make_shared<ThreadWorkerPool>(1), sessionBusNames);
}

} // namespace kestrovane
