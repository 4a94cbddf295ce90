#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "WeatherFeature/LocationFixManager.hpp"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusObjectPath;

namespace kestrovane {

// The location service over GeoClue2. GeoClue has no way to ask what the user
// decided, so the status stays undetermined until the client is started: the
// desktop's location agent asks the user then, and the start succeeds (allowed) or
// is refused (denied). Without GeoClue on the bus the status is restricted. Each
// request delivers one fix and stops the client again.
class GeoClueLocationManager final : public QObject, public LocationFixManager {
    Q_OBJECT

public:
    // `desktopId` is the launcher's desktop entry name, which the agent shows and remembers.
    explicit GeoClueLocationManager(QString desktopId, QDBusConnection bus = QDBusConnection::systemBus());

    [[nodiscard]] LocationAuthorizationStatus authorizationStatus() const override { return status_; }
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;
    void setAuthorizationChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }
    void stopUpdatingLocation() override;
    void setLocationHandlers(LocationsHandler locations, FailureHandler failure) override;

private Q_SLOTS:
    void locationUpdated(const QDBusObjectPath& oldLocation, const QDBusObjectPath& newLocation);

private:
    void startClient();
    void callClient(const QString& method, OnceCallable<void(bool succeeded, const QString& errorName)> done);
    void setStatus(LocationAuthorizationStatus status);
    void readFix(const QString& locationPath);

    QString desktopId_;
    QDBusConnection bus_;
    LocationAuthorizationStatus status_ = LocationAuthorizationStatus::notDetermined;
    QString clientPath_;
    bool isStarting_ = false;
    bool isRunning_ = false;
    std::function<void()> changed_;
    LocationsHandler locations_;
    FailureHandler failure_;
};

} // namespace kestrovane
