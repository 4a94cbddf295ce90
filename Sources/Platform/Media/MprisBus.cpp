#include "Platform/Media/MprisBus.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

#include <algorithm>

namespace kestrovane {
namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QVariantMap variantMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    }
    return value.toMap();
}

QVariant plainValue(const QVariant& value) {
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

std::string text(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path().toStdString();
    }
    return value.toString().toStdString();
}

std::optional<std::int64_t> integer(const QVariant& value) {
    bool converted = false;
    const auto number = value.toLongLong(&converted);
    return converted ? std::optional(number) : std::nullopt;
}

std::vector<std::string> texts(const QVariant& value) {
    std::vector<std::string> result;
    for (const auto& item : value.toStringList()) {
        result.push_back(item.toStdString());
    }
    return result;
}

QDBusMessage callOn(const std::string& connectionName, std::chrono::milliseconds timeout, const QDBusMessage& message) {
    QDBusConnection bus(QString::fromStdString(connectionName));
    if (!bus.isConnected()) {
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                         QStringLiteral("The session bus is not connected."));
    }
    return bus.call(message, QDBus::Block, static_cast<int>(timeout.count()));
}

QDBusMessage propertyCall(const std::string& busName, const QString& method, const QVariantList& arguments) {
    auto message =
        QDBusMessage::createMethodCall(QString::fromStdString(busName), objectPath, propertiesInterface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

MprisBus::MprisBus(std::string connectionName, std::chrono::milliseconds timeout)
    : connectionName_(std::move(connectionName)), timeout_(timeout) {}

std::optional<std::vector<std::string>> MprisBus::busNames() const {
    const auto reply = callOn(
        connectionName_, timeout_,
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return texts(reply.arguments().first());
}

std::vector<MprisPlayer> MprisBus::players(const std::vector<std::string>& busNames) const {
    std::vector<MprisPlayer> players;
    for (const auto& busName : busNames) {
        if (!MprisPlayerChoice::playerName(busName)) {
            continue;
        }
        MprisPlayer player{.busName = busName};
        const auto entry =
            callOn(connectionName_, timeout_,
                   propertyCall(busName, QStringLiteral("Get"), {rootInterface, QStringLiteral("DesktopEntry")}));
        if (entry.type() == QDBusMessage::ReplyMessage && !entry.arguments().isEmpty()) {
            player.desktopEntry = text(plainValue(entry.arguments().first()));
        }
        const auto state =
            callOn(connectionName_, timeout_,
                   propertyCall(busName, QStringLiteral("Get"), {playerInterface, QStringLiteral("PlaybackStatus")}));
        if (state.type() == QDBusMessage::ReplyMessage && !state.arguments().isEmpty()) {
            player.isPlaying = text(plainValue(state.arguments().first())) == "Playing";
        }
        players.push_back(std::move(player));
    }
    // The bus lists names in no set order; a stable one keeps a slot from changing player between polls.
    std::sort(players.begin(), players.end(),
              [](const MprisPlayer& lhs, const MprisPlayer& rhs) { return lhs.busName < rhs.busName; });
    return players;
}

std::optional<MprisPlayerStatus> MprisBus::status(const std::string& busName) const {
    const auto all =
        callOn(connectionName_, timeout_, propertyCall(busName, QStringLiteral("GetAll"), {playerInterface}));
    if (all.type() != QDBusMessage::ReplyMessage || all.arguments().isEmpty()) {
        return std::nullopt;
    }
    const auto properties = variantMap(all.arguments().first());
    const auto metadata = variantMap(plainValue(properties.value(QStringLiteral("Metadata"))));
    MprisPlayerStatus status{
        .playbackStatus = text(plainValue(properties.value(QStringLiteral("PlaybackStatus")))),
        .title = text(metadata.value(QStringLiteral("xesam:title"))),
        .artists = texts(metadata.value(QStringLiteral("xesam:artist"))),
        .album = text(metadata.value(QStringLiteral("xesam:album"))),
        .lengthMicroseconds = integer(metadata.value(QStringLiteral("mpris:length"))),
        .artURL = text(metadata.value(QStringLiteral("mpris:artUrl"))),
        .trackID = text(metadata.value(QStringLiteral("mpris:trackid"))),
    };
    // Players update `Position` without signalling it, so it is asked for on its own.
    const auto position =
        callOn(connectionName_, timeout_,
               propertyCall(busName, QStringLiteral("Get"), {playerInterface, QStringLiteral("Position")}));
    if (position.type() == QDBusMessage::ReplyMessage && !position.arguments().isEmpty()) {
        status.positionMicroseconds = integer(plainValue(position.arguments().first())).value_or(0);
    }
    return status;
}

MprisBus::CallResult MprisBus::call(const std::string& busName, const std::string& method) const {
    const auto reply = callOn(connectionName_, timeout_,
                              QDBusMessage::createMethodCall(QString::fromStdString(busName), objectPath,
                                                             playerInterface, QString::fromStdString(method)));
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return {.succeeded = true};
    }
    return {.succeeded = false,
            .errorName = reply.errorName().toStdString(),
            .errorMessage = reply.errorMessage().toStdString()};
}

void MprisBus::setPosition(const std::string& busName, const std::string& trackID, std::int64_t microseconds) const {
    auto message = QDBusMessage::createMethodCall(QString::fromStdString(busName), objectPath, playerInterface,
                                                  QStringLiteral("SetPosition"));
    message << QVariant::fromValue(QDBusObjectPath(QString::fromStdString(trackID)))
            << QVariant::fromValue(static_cast<qlonglong>(microseconds));
    callOn(connectionName_, timeout_, message);
}

void MprisBus::seek(const std::string& busName, std::int64_t offsetMicroseconds) const {
    auto message = QDBusMessage::createMethodCall(QString::fromStdString(busName), objectPath, playerInterface,
                                                  QStringLiteral("Seek"));
    message << QVariant::fromValue(static_cast<qlonglong>(offsetMicroseconds));
    callOn(connectionName_, timeout_, message);
}

} // namespace kestrovane
