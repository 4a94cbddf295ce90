/*
 * Sends blocking D-Bus calls to the bus daemon and to media players, and turns what comes back
 * into JSON from which MprisValues takes texts and numbers. Public methods build a message, pass
 * it through one shared send helper and, where they need an answer, check the reply's type before
 * using it. A failed call becomes an empty optional, a field left at its earlier value or a failed
 * CallResult, while the two position setters drop the reply. The object holds just a connection
 * name and a time-out, both set in the constructor.
 */
#include "Platform/Media/MprisBus.hpp"

#include "Platform/Media/MprisNames.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kestrovane {
namespace {

// The two overloads call each other: a marshalled container holds ordinary values, and an ordinary
// value may wrap a marshalled one. Hence this declaration ahead of both.
nlohmann::json jsonValue(const QVariant& value);

// A value D-Bus left marshalled because Qt has no type for it: dictionaries become
// objects keyed by their keys' text, arrays and structures arrays.
nlohmann::json jsonValue(const QDBusArgument& argument) {
    switch (argument.currentType()) {
    case QDBusArgument::MapType: {
        auto object = nlohmann::json::object();
        argument.beginMap();
        while (!argument.atEnd()) {
            // Reading moves a cursor through the argument, so the key must be taken before its
            // value and both between the begin and end of the entry.
            argument.beginMapEntry();
            const auto key = MprisValues::text(jsonValue(argument.asVariant()));
            object[key] = jsonValue(argument.asVariant());
            argument.endMapEntry();
        }
        argument.endMap();
        return object;
    }
    case QDBusArgument::ArrayType:
    case QDBusArgument::StructureType: {
        auto array = nlohmann::json::array();
        // Remembered before entering the container: once inside, currentType() tells of the
        // element under the cursor, and the end call has to match the begin call.
        const bool isArray = argument.currentType() == QDBusArgument::ArrayType;
        isArray ? argument.beginArray() : argument.beginStructure();
        while (!argument.atEnd()) {
            array.push_back(jsonValue(argument.asVariant()));
        }
        isArray ? argument.endArray() : argument.endStructure();
        return array;
    }
    // asVariant() hands back a basic value as a plain Qt type and a variant as a QDBusVariant; the
    // other overload sorts out both.
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        return jsonValue(argument.asVariant());
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return nullptr;
}

// What a player sent, as JSON; types with no JSON form (byte arrays, file
// descriptors) read as null.
nlohmann::json jsonValue(const QVariant& value) {
    // The D-Bus wrapper types have no constant in QMetaType's built-in list, so they are tested
    // before the switch, whose default would turn them into null.
    if (value.canConvert<QDBusArgument>()) {
        return jsonValue(value.value<QDBusArgument>());
    }
    // A property read with `Get` arrives wrapped in a variant, so a play state comes in as
    // QDBusVariant("Playing") and leaves here as the text "Playing".
    if (value.canConvert<QDBusVariant>()) {
        return jsonValue(value.value<QDBusVariant>().variant());
    }
    // An object path, such as a track id in a player's metadata, becomes plain text; setPosition()
    // turns that text back into a path.
    if (value.canConvert<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path().toStdString();
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    // Unsigned types keep their own branch because a 64-bit value above the signed maximum would
    // turn negative through toLongLong().
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    // toList() also converts a string list into a list of variants, so one loop serves both types.
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        auto array = nlohmann::json::array();
        for (const auto& item : value.toList()) {
            array.push_back(jsonValue(item));
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        auto object = nlohmann::json::object();
        const auto map = value.toMap();
        // Explicit iterators, since a range-based loop over a Qt map gives the values without
        // their keys.
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            object[entry.key().toStdString()] = jsonValue(entry.value());
        }
        return object;
    }
    default:
        return nullptr;
    }
}

// Sends one message and waits for its reply. The connection is looked up by name on each call, so
// the name must belong to a connection opened elsewhere; an unknown name gives an unconnected bus.
QDBusMessage callOn(const std::string& connectionName, std::chrono::milliseconds timeout, const QDBusMessage& message) {
    QDBusConnection bus(QString::fromStdString(connectionName));
    if (!bus.isConnected()) {
        // The error has the same form as one from a failed call, so callers need to test the reply
        // type alone and get a name and message either way.
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                         QStringLiteral("The session bus is not connected."));
    }
    // Block waits without running an event loop. When the time-out passes, the result is an error
    // message, not an exception.
    return bus.call(message, QDBus::Block, static_cast<int>(timeout.count()));
}

// Methods of the Properties interface take the name of the interface that owns the property as
// first argument: `Get` then adds the property's name, `GetAll` takes nothing more.
QDBusMessage propertyCall(const std::string& busName, const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(QString::fromStdString(busName), MprisNames::objectPath,
                                                  MprisNames::propertiesInterface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

// Nothing is opened or tested here; a connection that is not up shows in the result of the first
// call.
MprisBus::MprisBus(std::string connectionName, std::chrono::milliseconds timeout)
    : connectionName_(std::move(connectionName)), timeout_(timeout) {}

std::optional<std::vector<std::string>> MprisBus::busNames() const {
    const auto reply = callOn(
        connectionName_, timeout_,
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    // The argument list is tested as well as the type, because first() must not be called on an
    // empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return MprisValues::texts(jsonValue(reply.arguments().first()));
}

// Makes two blocking calls for each player, one after the other, so silent players add up: three
// of them with a time-out of 500 ms can hold the caller for about three seconds. A property that
// cannot be read keeps its default and the player stays in the list.
std::vector<MprisPlayer> MprisBus::players(const std::vector<std::string>& busNames) const {
    std::vector<MprisPlayer> players;
    for (const auto& busName : busNames) {
        // Other services are dropped before any call is made to them.
        if (!MprisPlayerChoice::playerName(busName)) {
            continue;
        }
        MprisPlayer player{.busName = busName};
        const auto entry = callOn(
            connectionName_, timeout_,
            propertyCall(busName, QStringLiteral("Get"), {MprisNames::rootInterface, QStringLiteral("DesktopEntry")}));
        if (entry.type() == QDBusMessage::ReplyMessage && !entry.arguments().isEmpty()) {
            player.desktopEntry = MprisValues::text(jsonValue(entry.arguments().first()));
        }
        const auto state = callOn(connectionName_, timeout_,
                                  propertyCall(busName, QStringLiteral("Get"),
                                               {MprisNames::playerInterface, QStringLiteral("PlaybackStatus")}));
        if (state.type() == QDBusMessage::ReplyMessage && !state.arguments().isEmpty()) {
            // "Paused", "Stopped" and an unreadable state all count as not playing.
            player.isPlaying = MprisValues::text(jsonValue(state.arguments().first())) == "Playing";
        }
        players.push_back(std::move(player));
    }
    // The bus lists names in no set order; a stable one keeps a slot from changing player between polls.
    std::sort(players.begin(), players.end(),
              [](const MprisPlayer& lhs, const MprisPlayer& rhs) { return lhs.busName < rhs.busName; });
    return players;
}

// The first call decides whether there is a status at all; a failure of the second one leaves the
// position as playerStatus() set it.
std::optional<MprisPlayerStatus> MprisBus::status(const std::string& busName) const {
    const auto all = callOn(connectionName_, timeout_,
                            propertyCall(busName, QStringLiteral("GetAll"), {MprisNames::playerInterface}));
    if (all.type() != QDBusMessage::ReplyMessage || all.arguments().isEmpty()) {
        return std::nullopt;
    }
    auto status = MprisValues::playerStatus(jsonValue(all.arguments().first()));
    // Players update `Position` without signalling it, so it is asked for on its own.
    const auto position =
        callOn(connectionName_, timeout_,
               propertyCall(busName, QStringLiteral("Get"), {MprisNames::playerInterface, QStringLiteral("Position")}));
    if (position.type() == QDBusMessage::ReplyMessage && !position.arguments().isEmpty()) {
        // An answer that holds no integer sets the position to 0.
        status.positionMicroseconds = MprisValues::integer(jsonValue(position.arguments().first())).value_or(0);
    }
    return status;
}

// Sends the method without arguments, so it suits methods such as `PlayPause` that take none. A
// lost connection or a time-out is reported in the same two fields as a player's own refusal.
MprisBus::CallResult MprisBus::call(const std::string& busName, const std::string& method) const {
    const auto reply =
        callOn(connectionName_, timeout_,
               QDBusMessage::createMethodCall(QString::fromStdString(busName), MprisNames::objectPath,
                                              MprisNames::playerInterface, QString::fromStdString(method)));
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return {.succeeded = true};
    }
    return {.succeeded = false,
            .errorName = reply.errorName().toStdString(),
            .errorMessage = reply.errorMessage().toStdString()};
}

void MprisBus::setPosition(const std::string& busName, const std::string& trackID, std::int64_t microseconds) const {
    auto message = QDBusMessage::createMethodCall(QString::fromStdString(busName), MprisNames::objectPath,
                                                  MprisNames::playerInterface, QStringLiteral("SetPosition"));
    // `SetPosition` expects an object path and a 64-bit integer, and D-Bus matches types strictly,
    // so a plain string would not do. The cast matters too: std::int64_t can be `long`, whereas Qt
    // marshals the D-Bus type from qlonglong.
    message << QVariant::fromValue(QDBusObjectPath(QString::fromStdString(trackID)))
            << QVariant::fromValue(static_cast<qlonglong>(microseconds));
    callOn(connectionName_, timeout_, message);
}

// Moves relative to the present position: 5'000'000 goes five seconds ahead, -5'000'000 five
// seconds back. The reply is dropped, so callers do not learn of a failure.
void MprisBus::seek(const std::string& busName, std::int64_t offsetMicroseconds) const {
    auto message = QDBusMessage::createMethodCall(QString::fromStdString(busName), MprisNames::objectPath,
                                                  MprisNames::playerInterface, QStringLiteral("Seek"));
    message << QVariant::fromValue(static_cast<qlonglong>(offsetMicroseconds));
    callOn(connectionName_, timeout_, message);
}

} // namespace kestrovane
