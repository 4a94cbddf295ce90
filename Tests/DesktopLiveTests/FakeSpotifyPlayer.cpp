// A stand-in for Spotify on the session bus: an MPRIS player named "spotify" that
// prints each method called on it, so tests and scripts can follow what reached it.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <cstdio>

namespace {

// Answers calls on one D-Bus object path by hand: property reads come from a fixed table, while
// other calls are printed to stdout and given an empty reply. Nothing changes the table, so the
// status stays "Paused" even after a Play call. main prints "ready" only once the path and the bus
// name are both taken.
class Player final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QVariantMap properties{{QStringLiteral("DesktopEntry"), QStringLiteral("spotify")},
                                     {QStringLiteral("Identity"), QStringLiteral("Spotify")},
                                     {QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}};
        if (message.member() == QLatin1String("Get")) {
            // Get carries the interface name first and the property second, so argument 1 is
            // looked up: "PlaybackStatus" gives "Paused". The interface is not checked.
            const auto value = properties.value(message.arguments().value(1).toString());
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        } else if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(properties));
        } else {
            std::printf("called %s\n", qPrintable(message.member()));
            // A piped stdout is block-buffered, so without the flush a waiting reader would not
            // see the line yet.
            std::fflush(stdout);
            connection.send(message.createReply());
        }
        // True tells Qt the message is dealt with, so it sends no error reply of its own.
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Player player;
    auto bus = QDBusConnection::sessionBus();
    // The object goes first, so a client that sees the name appear finds the player already there.
    if (!bus.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player) ||
        !bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.spotify"))) {
        std::fprintf(stderr, "cannot take org.mpris.MediaPlayer2.spotify on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
