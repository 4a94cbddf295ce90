// The yardstick scripts/desktop-session-check measures the launcher against: a tray
// icon and a frameless Qt Quick panel with a search field over a list of 2,000 rows,
// and nothing else. It prints "panel ready" once the panel's QML is built, as the
// launcher logs its own; with --shown it shows the panel at once.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

constexpr auto panel = R"(
import QtQuick
import QtQuick.Window

Window {
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 690
    height: 545
    title: "Minimal Quick Tray"
    color: "#1e1e1e"

    TextInput {
        id: field
        x: 20
        y: 16
        width: parent.width - 40
        focus: true
        color: "white"
        font.pixelSize: 20
    }

    ListView {
        anchors.fill: parent
        anchors.topMargin: 60
        clip: true
        model: 2000
        delegate: Text {
            required property int index
            height: 40
            color: "white"
            text: "Entry " + index + " " + field.text
        }
    }
}
)";

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap icon(22, 22);
    icon.fill(Qt::white);
    QSystemTrayIcon tray{QIcon(icon)};
    tray.show();

    QQmlApplicationEngine engine;
    engine.setInitialProperties(
        {{QStringLiteral("visible"), QApplication::arguments().contains(QStringLiteral("--shown"))}});
    engine.loadData(QByteArray(panel));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    std::puts("panel ready");
    std::fflush(stdout);
    return QApplication::exec();
}
