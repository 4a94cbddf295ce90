/*
 * Asks the desktop portal over D-Bus to let the user pick a folder, without blocking the caller. A
 * choice runs in three steps: read the file chooser's version, call OpenFile, then wait for the
 * Response signal that carries the result. A request object holds the caller's answer through all
 * three, and each ending goes through its finish(), which deletes it. The pending call handlers
 * therefore hold it by QPointer and stop when it has gone. An empty Answered means the user chose
 * nothing, while Unavailable means the portal could not do the job and says why.
 */
#include "Platform/Settings/PortalFolderChooser.hpp"

#include "Platform/Settings/SettingsChoiceValues.hpp"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>

#include <fmt/format.h>

namespace kestrovane {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString fileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The version whose OpenFile takes the "directory" option.
constexpr unsigned choosesFolders = 3;

// Other values are possible too; respond() treats them as the dialog ending without an answer.
enum PortalResponse : unsigned { success = 0, cancelled = 1 };

using Answer = PortalFolderChooser::Answer;
using Answered = PortalFolderChooser::Answered;
using Unavailable = PortalFolderChooser::Unavailable;

} // namespace

// One request: it waits for the portal's Response signal on the request's object,
// and for the portal leaving the bus, answers once and then goes.
class PortalFolderRequest : public QObject {
    Q_OBJECT

public:
    // The watcher covers a portal that exits or crashes while the dialog is open, when no Response
    // would ever come and the caller would wait forever.
    PortalFolderRequest(QDBusConnection bus, OnceCallable<void(Answer)> answer, QObject* parent)
        : QObject(parent), bus_(std::move(bus)), answer_(std::move(answer)),
          portalWatcher_(portalService, bus_, QDBusServiceWatcher::WatchForUnregistration) {
        connect(&portalWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                [this] { finish(Unavailable{"the desktop portal left the session bus"}); });
    }

    ~PortalFolderRequest() override { stopListening(); }

    // Listens at `handle` only, since a portal older than the handle tokens names
    // its request object itself.
    void listenAt(const QString& handle) {
        // Usually the portal returns the very path that was predicted, and the subscription
        // already in place is kept. Otherwise the old path is dropped first, so that one request
        // object is listened to at a time.
        if (handle == handle_) {
            return;
        }
        stopListening();
        handle_ = handle;
        bus_.connect(portalService, handle_, requestInterface, QStringLiteral("Response"), this,
                     SLOT(respond(uint, QVariantMap)));
    }

    // Signals are cut off before the answer runs, so neither a late Response nor the portal
    // leaving the bus can finish the request again. Deletion is deferred because this is often
    // called from one of the object's own signal handlers.
    void finish(Answer answer) {
        stopListening();
        portalWatcher_.disconnect(this);
        deleteLater();
        if (answer_) {
            answer_(std::move(answer));
        }
    }

private Q_SLOTS:
    // Connected by the text of its signature in SLOT(), so renaming it or changing its parameter
    // types breaks the connection at run time and not at compile time. The same text stands in
    // listenAt() and stopListening() and must change with it.
    void respond(uint response, const QVariantMap& results) {
        if (response == cancelled) {
            finish(Answered{});
            return;
        }
        if (response != success) {
            finish(Unavailable{"the desktop's file chooser ended without an answer"});
            return;
        }
        // The portal sends a list even for a single choice. An empty or absent list counts as
        // nothing chosen, just like a cancel.
        const auto uris = results.value(QStringLiteral("uris")).toStringList();
        finish(Answered{uris.isEmpty() ? std::nullopt : SettingsChoiceValues::localPath(QUrl(uris.first()))});
    }

private:
    void stopListening() {
        if (!handle_.isEmpty()) {
            // The arguments must match those of the connect in listenAt(), or the bus keeps the
            // subscription. Clearing the handle makes a second call do nothing.
            bus_.disconnect(portalService, handle_, requestInterface, QStringLiteral("Response"), this,
                            SLOT(respond(uint, QVariantMap)));
            handle_.clear();
        }
    }

    QDBusConnection bus_;
    OnceCallable<void(Answer)> answer_;
    QDBusServiceWatcher portalWatcher_;
    QString handle_;
};

PortalFolderChooser::PortalFolderChooser(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

QString PortalFolderChooser::parentWindowHandle(const QWindow* window) {
    if (window == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return {};
    }
    // The portal expects the X11 window id in hexadecimal: id 46137351 gives "x11:2c00007". On
    // platforms other than xcb the empty string leaves the dialog without a parent.
    return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
}

void PortalFolderChooser::choose(Request request, OnceCallable<void(Answer)> answer) {
    if (!bus_.isConnected()) {
        // Answered before choose() returns, unlike the outcomes further down, so a caller must be
        // ready for its answer at once.
        answer(Unavailable{"there is no session bus"});
        return;
    }
    // From here the request owns the answer, and failures must go through its finish(). As a child
    // of the chooser it is deleted with it.
    const QPointer pending = new PortalFolderRequest(bus_, std::move(answer), this);
    auto version = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << fileChooserInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(version, callTimeoutMilliseconds), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request = std::move(request), pending](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                // The request has already answered and gone if the portal left the bus while the
                // version was being read.
                if (!pending) {
                    return;
                }
                if (reply.isError()) {
                    pending->finish(Unavailable{"the desktop portal has no file chooser (" +
                                                reply.error().message().toStdString() + ")"});
                    return;
                }
                // A value that is not a number reads as 0 and so counts as too old, as version 2
                // does.
                const auto found = reply.value().variant().toUInt();
                if (found < choosesFolders) {
                    pending->finish(Unavailable{fmt::format(
                        "the desktop portal's file chooser is version {}, which cannot choose folders", found)});
                    return;
                }
                open(request, *pending);
            });
}

void PortalFolderChooser::open(const Request& request, PortalFolderRequest& listening) {
    // Counting up before use gives each dialog its own token, "kestrovane_folder_1" for the first,
    // so two open dialogs never share a request path.
    const auto token = QStringLiteral("kestrovane_folder_%1").arg(++requests_);
    // The portal names the request after the caller's unique name without its colon,
    // dots made underscores; listening before the call hears a quick answer too.
    auto sender = bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    // With the unique name ":1.42" and the first token, the path ends in
    // "request/1_42/kestrovane_folder_1". The token sent as handle_token below must be this same
    // one, or the portal answers on another path.
    listening.listenAt(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    auto call =
        QDBusMessage::createMethodCall(portalService, portalPath, fileChooserInterface, QStringLiteral("OpenFile"));
    call << request.parentWindow << request.title
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("accept_label"), request.acceptLabel},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("directory"), true}};
    // The timeout covers only the call, which returns the request's path while the dialog is still
    // open. The user may take longer, since the choice arrives by the Response signal.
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
                // Moves to the path the portal really uses, if it differs from the predicted one.
                pending->listenAt(reply.value().path());
            });
}

} // namespace kestrovane

#include "PortalFolderChooser.moc"
