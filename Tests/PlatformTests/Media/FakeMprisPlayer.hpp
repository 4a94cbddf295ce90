/*
 * Answers D-Bus calls as an MPRIS player would, from plain fields that a test may change between
 * calls. Property reads are served from those fields; other calls are written down as commands and
 * then accepted or refused. A command changes no playback field, so after a Pause the status is
 * still "Playing" unless the test changes it.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace kestrovane::test {

inline const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");

// One MPRIS player: its properties as the test sets them, and the calls it received.
class FakeMprisPlayer final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto member = message.member();
        if (member == QLatin1String("Get")) {
            const auto property = message.arguments().at(1).toString();
            // DesktopEntry and Position can be read one by one but are not part of the GetAll
            // answer. An unknown name gives an empty variant, not an error.
            const auto value = property == QLatin1String("DesktopEntry") ? QVariant(desktopEntry)
                               : property == QLatin1String("Position")   ? QVariant(position)
                                                                         : playerProperties().value(property);
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        } else if (member == QLatin1String("GetAll")) {
            // Counts the reads of the whole property set; single reads through Get are not
            // counted.
            ++statusReads;
            connection.send(message.createReply(QVariant::fromValue(playerProperties())));
        } else {
            QStringList call{member};
            for (const auto& argument : message.arguments()) {
                // Object paths are unpacked by their own type, so they are recorded as text like
                // other arguments. A SetPosition with a track and 5000000 is kept as "SetPosition
                // /org/example/track/1 5000000".
                call << (argument.canConvert<QDBusObjectPath>() ? argument.value<QDBusObjectPath>().path()
                                                                : argument.toString());
            }
            calls << call.join(QLatin1Char(' '));
            if (called) {
                called(member);
            }
            // Read after the callback above has run, so the callback can still decide whether this
            // very command is refused.
            connection.send(refusesCommands ? message.createErrorReply(QStringLiteral("org.example.Error.Refused"),
                                                                       QStringLiteral("not now"))
                                            : message.createReply());
        }
        return true;
    }

    [[nodiscard]] QVariantMap playerProperties() const {
        // MPRIS gives lengths in microseconds as signed 64-bit numbers: 215'000'000 is 3 minutes
        // 35 seconds.
        QVariantMap metadata{{QStringLiteral("xesam:title"), title},
                             {QStringLiteral("xesam:artist"), artists},
                             {QStringLiteral("xesam:album"), QStringLiteral("Album")},
                             {QStringLiteral("mpris:length"), QVariant::fromValue(qlonglong(215'000'000))},
                             {QStringLiteral("mpris:artUrl"), artURL}};
        // An empty text is not a valid object path, so a player without a track id leaves the key
        // out.
        if (!trackID.isEmpty()) {
            metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackID)));
        }
        return {{QStringLiteral("PlaybackStatus"), status}, {QStringLiteral("Metadata"), metadata}};
    }

    QString desktopEntry;
    QString status = QStringLiteral("Playing");
    QString title = QStringLiteral("Song");
    QStringList artists{QStringLiteral("Ann"), QStringLiteral("Bo")};
    QString trackID = QStringLiteral("/org/example/track/1");
    QString artURL = QStringLiteral("http://127.0.0.1/art.png");
    // Also in microseconds, so playback stands at 12.4 seconds.
    qlonglong position = 12'400'000;
    bool refusesCommands = false;
    int statusReads = 0;
    QStringList calls;
    // Runs after each call is recorded, before it is answered.
    std::function<void(const QString& member)> called;
};

} // namespace kestrovane::test
