/*
 * Runs a folder request against the desktop portal in two asynchronous steps: it reads the file
 * chooser's version, then calls OpenFile if that version can choose folders. A PortalFolderRequest
 * made up front carries the answer through both steps; a failed step finishes it as unavailable,
 * and a successful OpenFile leaves it waiting for the portal's signal. That request can end by
 * itself between the steps, so the reply handlers hold it by QPointer and check it first.
 */
#include "Platform/Setup/Settings/PortalFolderChooser.hpp"

#include "Platform/Setup/Settings/PortalFolderRequest.hpp"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

#include <fmt/format.h>

namespace kestrovane {
namespace {

const QString portalDesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString fileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
// The version whose OpenFile takes the "directory" option.
constexpr unsigned fileChooserChoosingFolders = 3;

} // namespace

PortalFolderChooser::PortalFolderChooser(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

QString PortalFolderChooser::parentWindowHandle(const QWindow* window) {
    if (window == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return {};
    }
    // The id is written in base 16 without prefix or padding, so 0x3a00007 becomes "x11:3a00007".
    return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
}

void PortalFolderChooser::choose(Request request, OnceCallable<void(Answer)> answer) {
    if (!bus_.isConnected()) {
        answer(Unavailable{"there is no session bus"});
        return;
    }
    // Created before the first call, so that the portal leaving the bus during the version check
    // already ends the request. As a child of this chooser it is destroyed with it, unanswered.
    const QPointer pending = new PortalFolderRequest(bus_, std::move(answer), this);
    auto version =
        QDBusMessage::createMethodCall(PortalFolderRequest::portalService, portalDesktopPath,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << fileChooserInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(version, callTimeoutMilliseconds), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request = std::move(request), pending](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                // Null when the request was finished while this call was under way; its answer has
                // then been given already.
                if (!pending) {
                    return;
                }
                if (reply.isError()) {
                    pending->finish(Unavailable{"the desktop portal has no file chooser (" +
                                                reply.error().message().toStdString() + ")"});
                    return;
                }
                // A value that does not convert to a number becomes 0 and is refused like an old
                // version.
                const auto found = reply.value().variant().toUInt();
                if (found < fileChooserChoosingFolders) {
                    pending->finish(Unavailable{fmt::format(
                        "the desktop portal's file chooser is version {}, which cannot choose folders", found)});
                    return;
                }
                open(request, *pending);
            });
}

void PortalFolderChooser::open(const Request& request, PortalFolderRequest& listening) {
    // The counter gives each request of this chooser its own token, and so its own object path to
    // listen at.
    const auto token = QStringLiteral("kestrovane_folder_%1").arg(++requests_);
    // The portal names the request after the caller's unique name without its colon,
    // dots made underscores; listening before the call hears a quick answer too.
    auto sender = bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    // With the unique name ":1.42" and the first token, the path ends in
    // "request/1_42/kestrovane_folder_1".
    listening.listenAt(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    auto call = QDBusMessage::createMethodCall(PortalFolderRequest::portalService, portalDesktopPath,
                                               fileChooserInterface, QStringLiteral("OpenFile"));
    call << request.parentWindow << request.title
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("accept_label"), request.acceptLabel},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("directory"), true}};
    // This reply carries only the request's handle. The chosen folder comes later, as a signal to
    // the listening request.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMilliseconds), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [pending = QPointer(&listening)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                if (!pending) {
                    return;
                }
                if (reply.isError()) {
                    pending->finish(Unavailable{"the desktop portal could not open its file chooser (" +
                                                reply.error().message().toStdString() + ")"});
                    return;
                }
                // Changes nothing when the portal used the expected path; otherwise the
                // subscription moves to the path it reports.
                pending->listenAt(reply.value().path());
            });
}

} // namespace kestrovane
