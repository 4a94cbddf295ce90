/*
 * Obtains the media keys from GNOME's settings daemon over D-Bus and turns its key names into
 * forwarding keys. A successful grab stores the handler and subscribes to the key signal; release
 * undoes both and tells the daemon. The stored handler doubles as the mark that the keys are held,
 * so grab needs a non-empty one for release to have any effect.
 */
#include "Platform/HotKeys/MediaKeys/GnomeMediaKeys.hpp"

#include <QCoreApplication>
#include <QDBusMessage>

namespace kestrovane {
namespace {

const QString mediaKeysService = QStringLiteral("org.gnome.SettingsDaemon.MediaKeys");
const QString mediaKeysObjectPath = QStringLiteral("/org/gnome/SettingsDaemon/MediaKeys");
const QString applicationName = QStringLiteral("kestrovane");
constexpr int callTimeout = 2000;

QDBusMessage mediaKeysCall(const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(mediaKeysService, mediaKeysObjectPath, mediaKeysService, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

// Its key signals are handled on the main thread, whichever thread asked for the keys.
GnomeMediaKeys::GnomeMediaKeys(QDBusConnection bus) : bus_(std::move(bus)) {
    // Qt runs the slot in the thread the object belongs to, so the object is moved to the
    // application's thread; the application must already exist.
    moveToThread(QCoreApplication::instance()->thread());
}

GnomeMediaKeys::~GnomeMediaKeys() {
    release();
}

bool GnomeMediaKeys::grab(MediaKeyTap::KeyHandler onKey) {
    // Time 0: asked now, so this application is the one that gets the keys.
    const auto reply =
        bus_.call(mediaKeysCall(QStringLiteral("GrabMediaPlayerKeys"), {applicationName, QVariant::fromValue(0U)}),
                  QDBus::Block, callTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    onKey_ = std::move(onKey);
    bus_.connect(mediaKeysService, mediaKeysObjectPath, mediaKeysService, QStringLiteral("MediaPlayerKeyPressed"), this,
                 SLOT(keyPressed(QString, QString)));
    return true;
}

void GnomeMediaKeys::release() {
    if (!onKey_) {
        return;
    }
    // Cleared before disconnecting, so a signal still on its way finds no handler in keyPressed.
    onKey_ = nullptr;
    bus_.disconnect(mediaKeysService, mediaKeysObjectPath, mediaKeysService, QStringLiteral("MediaPlayerKeyPressed"),
                    this, SLOT(keyPressed(QString, QString)));
    // Sent without waiting for a reply, so destruction does not block on the daemon.
    bus_.send(mediaKeysCall(QStringLiteral("ReleaseMediaPlayerKeys"), {applicationName}));
}

void GnomeMediaKeys::keyPressed(const QString& application, const QString& key) {
    // The signal names the application it is meant for, and presses addressed to others are
    // ignored.
    if (application != applicationName || !onKey_) {
        return;
    }
    // Both names mean the same toggle; names not listed here, such as "Stop", are dropped.
    if (key == QLatin1String("Play") || key == QLatin1String("Pause")) {
        onKey_(MediaKeyForwardingKey::playPause);
    } else if (key == QLatin1String("Next")) {
        onKey_(MediaKeyForwardingKey::next);
    } else if (key == QLatin1String("Previous")) {
        onKey_(MediaKeyForwardingKey::previous);
    }
}

} // namespace kestrovane
