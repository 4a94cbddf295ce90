/*
 * Delivers one answer from whichever comes first: the portal's response signal, the loss of the
 * portal's service, or a failure the chooser reports. These meet in finish, which drops the
 * subscriptions, schedules deletion and then calls the answer. The signal subscription belongs to
 * the path in handle_; an empty handle_ means there is none.
 */
#include "Platform/Setup/Settings/PortalFolderRequest.hpp"

#include "Platform/Setup/Settings/SettingsChoiceValues.hpp"

#include <QUrl>

namespace kestrovane {
namespace {

const QString portalRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString portalResponseSignal = QStringLiteral("Response");

enum PortalResponse : unsigned { portalSuccess = 0, portalCancelled = 1 };

} // namespace

PortalFolderRequest::PortalFolderRequest(QDBusConnection bus, OnceCallable<void(PortalFolderChooser::Answer)> answer,
                                         QObject* parent)
    : QObject(parent), bus_(std::move(bus)), answer_(std::move(answer)),
      portalWatcher_(portalService, bus_, QDBusServiceWatcher::WatchForUnregistration) {
    connect(&portalWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { finish(PortalFolderChooser::Unavailable{"the desktop portal left the session bus"}); });
}

PortalFolderRequest::~PortalFolderRequest() {
    // Destruction without finish gives no answer; it only takes the bus subscription down.
    stopListening();
}

void PortalFolderRequest::listenAt(const QString& handle) {
    if (handle == handle_) {
        return;
    }
    // Has to come before handle_ changes, since disconnecting needs the old path.
    stopListening();
    handle_ = handle;
    bus_.connect(portalService, handle_, portalRequestInterface, portalResponseSignal, this,
                 SLOT(respond(uint, QVariantMap)));
}

void PortalFolderRequest::finish(PortalFolderChooser::Answer answer) {
    stopListening();
    // Deletion waits for the event loop, so without this a service loss in between would enter
    // finish again.
    portalWatcher_.disconnect(this);
    // Deferred because finish can run inside a slot called on this same object.
    deleteLater();
    if (answer_) {
        answer_(std::move(answer));
    }
}

void PortalFolderRequest::respond(uint response, const QVariantMap& results) {
    if (response == portalCancelled) {
        finish(PortalFolderChooser::Answered{});
        return;
    }
    // Neither success nor cancel counts as unavailable, so the caller can tell it from a user who
    // chose nothing.
    if (response != portalSuccess) {
        finish(PortalFolderChooser::Unavailable{"the desktop's file chooser ended without an answer"});
        return;
    }
    // Only the first URI is used; a success without URIs is answered like a cancel.
    const auto uris = results.value(QStringLiteral("uris")).toStringList();
    finish(PortalFolderChooser::Answered{uris.isEmpty() ? std::nullopt
                                                        : SettingsChoiceValues::localPath(QUrl(uris.first()))});
}

void PortalFolderRequest::stopListening() {
    if (!handle_.isEmpty()) {
        bus_.disconnect(portalService, handle_, portalRequestInterface, portalResponseSignal, this,
                        SLOT(respond(uint, QVariantMap)));
        handle_.clear();
    }
}

} // namespace kestrovane
