#include "PlatformTests/Media/FakeMprisPlayer.hpp"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using kestrovane::test::FakeMprisPlayer;

// kestrovane-fake-mpris-player NAME TITLE ARTIST ART_URL CALLS_FILE
// An MPRIS player named org.mpris.MediaPlayer2.NAME on the session bus, for
// scripts/desktop-session-check: it plays the track (of the album "Album"), pauses and plays on PlayPause,
// and appends every call it receives to CALLS_FILE, one a line.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    if (arguments.size() != 6) {
        std::fputs("usage: kestrovane-fake-mpris-player NAME TITLE ARTIST ART_URL CALLS_FILE\n", stderr);
        return 2;
    }
    FakeMprisPlayer player;
    player.title = arguments[2];
    player.artists = {arguments[3]};
    player.artURL = arguments[4];
    const QString callsFile = arguments[5];
    player.called = [&player, callsFile](const QString& member) {
        if (member == QLatin1String("PlayPause")) {
            player.status =
                player.status == QLatin1String("Playing") ? QStringLiteral("Paused") : QStringLiteral("Playing");
        }
        QFile calls(callsFile);
        if (calls.open(QIODevice::Append)) {
            calls.write(player.calls.last().toUtf8() + '\n');
        }
    };
    auto bus = QDBusConnection::sessionBus();
    if (!bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + arguments[1]) ||
        !bus.registerVirtualObject(kestrovane::test::playerPath, &player)) {
        std::fprintf(stderr, "kestrovane-fake-mpris-player: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
