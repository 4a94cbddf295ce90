/*
 * Gets single location fixes from GeoClue over D-Bus without blocking. The first authorization
 * request obtains a client, sets its properties and starts it; an update signal then stops the
 * client, reads the fix and passes it to the handler. Later requests start the same client again.
 * The isStarting_ and isRunning_ flags keep starts from overlapping, and the outcome of each start
 * sets the authorization status.
 */
#include "Platform/Location/GeoClueLocationManager.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace kestrovane {
namespace {

const QString geoClueService = QStringLiteral("org.freedesktop.GeoClue2");
const QString managerPath = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString managerInterface = QStringLiteral("org.freedesktop.GeoClue2.Manager");
const QString clientInterface = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString locationInterface = QStringLiteral("org.freedesktop.GeoClue2.Location");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// GeoClue's neighbourhood level: about a kilometre, enough for the weather.
constexpr quint32 neighbourhoodAccuracy = 5;

} // namespace

GeoClueLocationManager::GeoClueLocationManager(QString desktopId, QDBusConnection bus)
    : desktopId_(std::move(desktopId)), bus_(std::move(bus)) {}

void GeoClueLocationManager::requestWhenInUseAuthorization() {
    if (isStarting_ || isRunning_) {
        return;
    }
    if (!bus_.isConnected()) {
        setStatus(LocationAuthorizationStatus::restricted);
        return;
    }
    // The client from an earlier request is reused, so a retry after a refusal neither fetches a
    // client nor connects the signal a second time.
    if (!clientPath_.isEmpty()) {
        startClient();
        return;
    }
    // Set before the call goes out, so a second request made while the reply is pending returns at
    // the top.
    isStarting_ = true;
    // The watcher is a child of this object: if the manager is destroyed first, the watcher goes
    // with it and the callback does not run.
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(QDBusMessage::createMethodCall(
                                        geoClueService, managerPath, managerInterface, QStringLiteral("GetClient"))),
                                    this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        // The watcher is still emitting its signal here, so it must not be deleted directly.
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            // Cleared so that a later request can try again.
            isStarting_ = false;
            setStatus(LocationAuthorizationStatus::restricted);
            return;
        }
        clientPath_ = reply.value().path();
        // Connected before the client starts, so that the first update is not missed.
        bus_.connect(geoClueService, clientPath_, clientInterface, QStringLiteral("LocationUpdated"), this,
                     SLOT(locationUpdated(QDBusObjectPath, QDBusObjectPath)));
        const auto set = [this](const QString& property, const QVariant& value) {
            auto message =
                QDBusMessage::createMethodCall(geoClueService, clientPath_, propertiesInterface, QStringLiteral("Set"));
            // The Set method expects its value as a D-Bus variant; without the QDBusVariant
            // wrapper the bare string or number would not match its signature.
            message << clientInterface << property << QVariant::fromValue(QDBusVariant(value));
            // The replies are not waited for. Messages sent on one connection keep their order, so
            // both properties reach GeoClue ahead of Start.
            bus_.asyncCall(message);
        };
        set(QStringLiteral("DesktopId"), desktopId_);
        set(QStringLiteral("RequestedAccuracyLevel"), neighbourhoodAccuracy);
        startClient();
    });
}

void GeoClueLocationManager::requestLocation() {
    // Before a start has succeeded this does nothing, so it does not cause the user to be asked.
    // Afterwards it restarts the client that the previous fix stopped.
    if (status_ == LocationAuthorizationStatus::authorizedWhenInUse && !isRunning_ && !isStarting_) {
        startClient();
    }
}

void GeoClueLocationManager::startClient() {
    isStarting_ = true;
    // The agent may keep the start waiting while the user decides.
    callClient(QStringLiteral("Start"), [this](bool succeeded, const QString& errorName) {
        // Both flags are settled before setStatus runs the change handler, so a requestLocation
        // made from that handler sees the running client and does not start it twice.
        isStarting_ = false;
        isRunning_ = succeeded;
        if (succeeded) {
            setStatus(LocationAuthorizationStatus::authorizedWhenInUse);
        } else if (errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")) {
            setStatus(LocationAuthorizationStatus::denied);
        } else {
            // Any other error, such as the service having gone away, says nothing about the user's
            // choice and so does not count as denied.
            setStatus(LocationAuthorizationStatus::restricted);
        }
    });
}

void GeoClueLocationManager::callClient(const QString& method,
                                        OnceCallable<void(bool succeeded, const QString& errorName)> done) {
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(QDBusMessage::createMethodCall(geoClueService, clientPath_, clientInterface, method)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* finished) mutable {
                finished->deleteLater();
                const QDBusPendingReply<> reply = *finished;
                // The error name is empty on success.
                done(!reply.isError(), reply.isError() ? reply.error().name() : QString());
            });
}

void GeoClueLocationManager::stopUpdatingLocation() {
    if (isRunning_) {
        // Cleared without waiting for the reply, whose result is ignored, so a new request can
        // start the client at once.
        isRunning_ = false;
        callClient(QStringLiteral("Stop"), [](bool, const QString&) {});
    }
}

void GeoClueLocationManager::setLocationHandlers(LocationsHandler locations, FailureHandler failure) {
    locations_ = std::move(locations);
    failure_ = std::move(failure);
}

void GeoClueLocationManager::locationUpdated(const QDBusObjectPath&, const QDBusObjectPath& newLocation) {
    // One fix answers a request, and is all the warm-up needs.
    if (!isRunning_) {
        return;
    }
    // Stopping clears isRunning_, so of two updates arriving in a row the second is dropped by the
    // check above.
    stopUpdatingLocation();
    if (locations_) {
        readFix(newLocation.path());
    }
}

void GeoClueLocationManager::readFix(const QString& locationPath) {
    auto message =
        QDBusMessage::createMethodCall(geoClueService, locationPath, propertiesInterface, QStringLiteral("GetAll"));
    // GetAll takes the interface whose properties are wanted and returns them in one map, so the
    // coordinates and the time come from a single reply.
    message << locationInterface;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *finished;
        if (reply.isError()) {
            // A failed read reaches the failure handler only; the authorization status stays as it
            // was.
            if (failure_) {
                failure_(reply.error().message().toStdString());
            }
            return;
        }
        const auto properties = reply.value();
        // GeoClue stamps a fix with seconds and microseconds since 1970.
        quint64 seconds = 0;
        quint64 microseconds = 0;
        // The timestamp is a D-Bus structure, which Qt leaves packed in a QDBusArgument. Its
        // fields must be read in order, between beginStructure and endStructure.
        const auto timestamp = properties.value(QStringLiteral("Timestamp")).value<QDBusArgument>();
        timestamp.beginStructure();
        timestamp >> seconds >> microseconds;
        timestamp.endStructure();
        // The two parts are added before the conversion: 10 seconds and 250000 microseconds make
        // 10.25 seconds, cut to the resolution of WallTime.
        const LocationFix fix{
            .latitude = properties.value(QStringLiteral("Latitude")).toDouble(),
            .longitude = properties.value(QStringLiteral("Longitude")).toDouble(),
            .timestamp = WallTime(std::chrono::duration_cast<WallTime::duration>(
                std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds))),
        };
        // Checked again because the handler may have been replaced while the reply was pending.
        if (locations_) {
            locations_({fix});
        }
    });
}

// The handler is called even when the status is the same as before, so a repeated refusal is
// announced too.
void GeoClueLocationManager::setStatus(LocationAuthorizationStatus status) {
    status_ = status;
    if (changed_) {
        changed_();
    }
}

} // namespace kestrovane
