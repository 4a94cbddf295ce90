#pragma once

#include "MediaFeature/MediaKeyTap.hpp"

#include <QDBusConnection>
#include <QObject>

namespace kestrovane {

// The media keys as GNOME's settings daemon hands them to the application that
// asked last (org.gnome.SettingsDaemon.MediaKeys); works under Wayland too. The
// keys arrive on the main thread. Needs a QCoreApplication.
class GnomeMediaKeys final : public QObject {
    Q_OBJECT

public:
    explicit GnomeMediaKeys(QDBusConnection bus = QDBusConnection::sessionBus());
    ~GnomeMediaKeys() override;

    // Asks the daemon for the keys; false when it does not answer.
    [[nodiscard]] bool grab(MediaKeyTap::KeyHandler onKey);
    void release();

private Q_SLOTS:
    void keyPressed(const QString& application, const QString& key);

private:
    QDBusConnection bus_;
    MediaKeyTap::KeyHandler onKey_;
};

} // namespace kestrovane
