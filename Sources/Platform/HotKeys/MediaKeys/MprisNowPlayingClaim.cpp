/*
 * Puts a small MPRIS player on the given D-Bus connection, so that media commands sent to it
 * become media-key callbacks. Player, a virtual object, answers calls by hand: property reads from
 * fixed values plus a status and a running position, control methods by mapping their name to a
 * key and passing it to the handler. MprisNowPlayingClaim holds that object and the bus name from
 * construction until release(), which announces "Stopped" before withdrawing both. It all runs on
 * the main thread, so the status is read and changed without a lock.
 */
#include "Platform/HotKeys/MediaKeys/MprisNowPlayingClaim.hpp"

#include "Platform/Media/MprisNames.hpp"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

namespace kestrovane {
namespace {

// Serves both as the player's Identity and as the title of its one track.
const QString claimIdentity = QStringLiteral("Kestrovane Media Keys");

// The types declared here must match what propertiesOf() returns: `x` needs a qlonglong, `d` a
// double, `as` a QStringList.
const QString introspection = QStringLiteral(R"(<interface name="org.mpris.MediaPlayer2">
  <method name="Raise"/><method name="Quit"/>
  <property name="CanQuit" type="b" access="read"/><property name="CanRaise" type="b" access="read"/>
  <property name="HasTrackList" type="b" access="read"/><property name="Identity" type="s" access="read"/>
  <property name="DesktopEntry" type="s" access="read"/>
  <property name="SupportedUriSchemes" type="as" access="read"/>
  <property name="SupportedMimeTypes" type="as" access="read"/>
</interface>
<interface name="org.mpris.MediaPlayer2.Player">
  <method name="Next"/><method name="Previous"/><method name="Pause"/><method name="PlayPause"/>
  <method name="Stop"/><method name="Play"/>
  <property name="PlaybackStatus" type="s" access="read"/><property name="Rate" type="d" access="read"/>
  <property name="Metadata" type="a{sv}" access="read"/><property name="Position" type="x" access="read"/>
  <property name="MinimumRate" type="d" access="read"/><property name="MaximumRate" type="d" access="read"/>
  <property name="CanGoNext" type="b" access="read"/><property name="CanGoPrevious" type="b" access="read"/>
  <property name="CanPlay" type="b" access="read"/><property name="CanPause" type="b" access="read"/>
  <property name="CanSeek" type="b" access="read"/><property name="CanControl" type="b" access="read"/>
</interface>
)");

} // namespace

// Answers the MPRIS interfaces on the main thread, where the connection delivers them.
class MprisNowPlayingClaim::Player final : public QDBusVirtualObject {
public:
    // `clock` is kept by reference and must outlive the player; the time read here is the zero
    // point of Position.
    Player(const Clock& clock, MediaKeyTap::KeyHandler onCommand)
        : clock_(clock), start_(clock.monotonicNow()), onCommand_(std::move(onCommand)) {}

    // The path argument is unused, as the player is registered at a single path.
    QString introspect(const QString&) const override { return introspection; }

    // Returns true on every path, which tells Qt the call was handled and keeps it from sending an
    // error of its own. Each branch therefore has to send exactly one reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto member = message.member();
        // D-Bus lets a caller leave out the interface, so a bare Get, GetAll or Set is taken as a
        // property call too.
        if (message.interface() == MprisNames::propertiesInterface || message.interface().isEmpty()) {
            if (member == QLatin1String("Get")) {
                const auto arguments = message.arguments();
                // value() yields a default QVariant where an argument is missing, so a call with
                // too few arguments ends in the error reply below instead of reading past the
                // list.
                const auto properties = propertiesOf(arguments.value(0).toString());
                const auto name = arguments.value(1).toString();
                // Get has to return a D-Bus variant, hence the QDBusVariant wrapper. GetAll needs
                // none, since a QVariantMap is already marshalled as a{sv}.
                connection.send(
                    properties.contains(name)
                        ? message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name))))
                        : message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                   QStringLiteral("No such property.")));
                return true;
            }
            if (member == QLatin1String("GetAll")) {
                connection.send(message.createReply(propertiesOf(message.arguments().value(0).toString())));
                return true;
            }
            if (member == QLatin1String("Set")) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                                         QStringLiteral("The properties are read-only.")));
                return true;
            }
        }
        // The handler runs before the reply is sent, so the caller waits for as long as it takes.
        if (const auto key = keyFor(member)) {
            onCommand_(*key);
        }
        // Stop, Raise and Quit are accepted and do nothing.
        connection.send(message.createReply());
        return true;
    }

    // Changed only by release(), which sets it before announcing it, so that a Get agrees with the
    // signal.
    QString playbackStatus = QStringLiteral("Playing");

private:
    // Names are compared exactly, case included. One without a key, such as Stop, gives nullopt
    // and handleMessage() merely acknowledges it.
    static std::optional<MediaKeyForwardingKey> keyFor(const QString& member) {
        if (member == QLatin1String("PlayPause") || member == QLatin1String("Play") ||
            member == QLatin1String("Pause")) {
            return MediaKeyForwardingKey::playPause;
        }
        if (member == QLatin1String("Next")) {
            return MediaKeyForwardingKey::next;
        }
        if (member == QLatin1String("Previous")) {
            return MediaKeyForwardingKey::previous;
        }
        return std::nullopt;
    }

    // Built afresh for each call so that the status and Position are current. For an interface
    // other than the two MPRIS ones the map is empty, which GetAll returns as it is and Get turns
    // into an error.
    QVariantMap propertiesOf(const QString& interface) const {
        if (interface == MprisNames::rootInterface) {
            return {{QStringLiteral("CanQuit"), false},
                    {QStringLiteral("CanRaise"), false},
                    {QStringLiteral("HasTrackList"), false},
                    {QStringLiteral("Identity"), claimIdentity},
                    {QStringLiteral("DesktopEntry"), QStringLiteral("kestrovane")},
                    {QStringLiteral("SupportedUriSchemes"), QStringList()},
                    {QStringLiteral("SupportedMimeTypes"), QStringList()}};
        }
        if (interface != MprisNames::playerInterface) {
            return {};
        }
        // MPRIS counts Position in microseconds: 2.5 s after construction this is 2500000.
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(clock_.monotonicNow() - start_).count();
        // MPRIS wants the track id as a D-Bus object path, not a plain string, hence
        // QDBusObjectPath.
        const QVariantMap metadata{
            {QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/kestrovane/MediaKeyForwarding")))},
            {QStringLiteral("xesam:title"), claimIdentity},
            {QStringLiteral("mpris:length"), QVariant::fromValue(qlonglong(0))}};
        return {{QStringLiteral("PlaybackStatus"), playbackStatus},
                {QStringLiteral("Rate"), 1.0},
                {QStringLiteral("Metadata"), metadata},
                {QStringLiteral("Position"), QVariant::fromValue(qlonglong(elapsed))},
                {QStringLiteral("MinimumRate"), 1.0},
                {QStringLiteral("MaximumRate"), 1.0},
                {QStringLiteral("CanGoNext"), true},
                {QStringLiteral("CanGoPrevious"), true},
                {QStringLiteral("CanPlay"), true},
                {QStringLiteral("CanPause"), true},
                {QStringLiteral("CanSeek"), false},
                {QStringLiteral("CanControl"), true}};
    }

    const Clock& clock_;
    MonotonicTime start_;
    MediaKeyTap::KeyHandler onCommand_;
};

namespace {

// Clients that cache properties learn of a new status from this signal, without asking again.
void announcePlaybackStatus(const QDBusConnection& bus, const QString& status) {
    auto signal = QDBusMessage::createSignal(MprisNames::objectPath, MprisNames::propertiesInterface,
                                             QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the names of invalidated properties;
    // the last list is empty because the new value is sent along.
    signal.setArguments(
        {MprisNames::playerInterface, QVariantMap{{QStringLiteral("PlaybackStatus"), status}}, QStringList()});
    bus.send(signal);
}

} // namespace

MprisNowPlayingClaim::MprisNowPlayingClaim(QDBusConnection bus, const Clock& clock, MediaKeyTap::KeyHandler onCommand)
    : bus_(std::move(bus)), player_(std::make_unique<Player>(clock, std::move(onCommand))) {
    // The object goes up before the name, so a client that reacts to the name appearing finds a
    // player to query.
    bus_.registerVirtualObject(MprisNames::objectPath, player_.get());
    bus_.registerService(QString::fromLatin1(busName));
}

// Covers an owner that never called release(): the object must be off the bus before player_ is
// destroyed.
MprisNowPlayingClaim::~MprisNowPlayingClaim() {
    release();
}

void MprisNowPlayingClaim::release() {
    // Makes a second call harmless, such as the destructor's after an explicit release().
    if (!isClaimed_) {
        return;
    }
    isClaimed_ = false;
    player_->playbackStatus = QStringLiteral("Stopped");
    // Sent while the name is still owned, since clients tie a signal to a player through the owner
    // of its name.
    announcePlaybackStatus(bus_, player_->playbackStatus);
    bus_.unregisterService(QString::fromLatin1(busName));
    bus_.unregisterObject(MprisNames::objectPath);
}

} // namespace kestrovane
