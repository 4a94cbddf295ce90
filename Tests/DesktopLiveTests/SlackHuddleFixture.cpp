// A stand-in for Slack's huddle window: a "Leave huddle" button and a microphone
// button that Ctrl+Shift+Space turns between "Mute" and "Unmute", as Slack does.
// Each change is printed, so scripts can follow it.
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slack"));
    QApplication::setApplicationDisplayName(QStringLiteral("Slack"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Huddle"));
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Leave huddle")));
    auto* microphone = new QPushButton(QStringLiteral("Mute"));
    layout->addWidget(microphone);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Space), &window);
    QObject::connect(shortcut, &QShortcut::activated, microphone, [microphone] {
        microphone->setText(microphone->text() == QLatin1String("Mute") ? QStringLiteral("Unmute")
                                                                        : QStringLiteral("Mute"));
        std::printf("microphone button: %s\n", qPrintable(microphone->text()));
        std::fflush(stdout);
    });
    window.show();
    return QApplication::exec();
}
