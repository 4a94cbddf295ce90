#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace kestrovane {

// Tells when a media player takes an "org.mpris.MediaPlayer2.*" name on `bus`, from
// the bus's NameOwnerChanged signal, for as long as it lives. Main thread.
class MprisPlayerArrival final : public QObject {
    Q_OBJECT

public:
    MprisPlayerArrival(QDBusConnection bus, std::function<void()> arrived);
    ~MprisPlayerArrival() override;
    MprisPlayerArrival(const MprisPlayerArrival&) = delete;
    MprisPlayerArrival& operator=(const MprisPlayerArrival&) = delete;

private Q_SLOTS:
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    QDBusConnection bus_;
    std::function<void()> arrived_;
};

} // namespace kestrovane
