/*
 * Subscribes to the bus's owner changes on construction and ends the subscription with the same
 * arguments on destruction. Each signal passes through one slot, which calls the callback for
 * player names alone.
 */
#include "Platform/Media/MprisPlayerArrival.hpp"

#include "Platform/Media/MprisPlayerChoice.hpp"

namespace kestrovane {
namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString busInterface = QStringLiteral("org.freedesktop.DBus");
const QString signalName = QStringLiteral("NameOwnerChanged");

} // namespace

MprisPlayerArrival::MprisPlayerArrival(QDBusConnection bus, std::function<void()> arrived)
    : bus_(std::move(bus)), arrived_(std::move(arrived)) {
    bus_.connect(busService, busPath, busInterface, signalName, this,
                 SLOT(nameOwnerChanged(QString, QString, QString)));
}

MprisPlayerArrival::~MprisPlayerArrival() {
    bus_.disconnect(busService, busPath, busInterface, signalName, this,
                    SLOT(nameOwnerChanged(QString, QString, QString)));
}

void MprisPlayerArrival::nameOwnerChanged(const QString& name, const QString&, const QString& newOwner) {
    // An empty new owner means the name was given up. A name that passes straight from one owner
    // to another also counts as an arrival.
    if (!newOwner.isEmpty() && MprisPlayerChoice::playerName(name.toStdString())) {
        arrived_();
    }
}

} // namespace kestrovane
