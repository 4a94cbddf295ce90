#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Platform/Setup/Settings/PortalFolderChooser.hpp"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kestrovane {

// One request of the portal's file chooser: it waits for the Response signal on the
// request's object, and for the portal leaving the bus, answers once and then goes.
class PortalFolderRequest : public QObject {
    Q_OBJECT

public:
    static inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

    PortalFolderRequest(QDBusConnection bus, OnceCallable<void(PortalFolderChooser::Answer)> answer, QObject* parent);
    ~PortalFolderRequest() override;

    // Listens at `handle` only, since a portal older than the handle tokens names
    // its request object itself.
    void listenAt(const QString& handle);
    void finish(PortalFolderChooser::Answer answer);

private Q_SLOTS:
    void respond(uint response, const QVariantMap& results);

private:
    void stopListening();

    QDBusConnection bus_;
    OnceCallable<void(PortalFolderChooser::Answer)> answer_;
    QDBusServiceWatcher portalWatcher_;
    QString handle_;
};

} // namespace kestrovane
