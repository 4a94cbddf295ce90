#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/MediaKeyTap.hpp"

#include <QDBusConnection>

#include <memory>

namespace kestrovane {

// The forwarding's own MPRIS player, "org.mpris.MediaPlayer2.kestrovane": playing
// while claimed, so the desktop's media-key handling sends its commands here. No
// command changes its status, so nothing needs re-asserting while it is claimed.
// PlayPause, Play and Pause give the play-pause key, Next and Previous theirs; it
// cannot seek. Main thread only.
class MprisNowPlayingClaim final : public MediaKeyForwardingNowPlayingClaim {
public:
    static constexpr const char* busName = "org.mpris.MediaPlayer2.kestrovane";

    // Registers the player on `bus`; `clock` must outlive the claim.
    MprisNowPlayingClaim(QDBusConnection bus, const Clock& clock, MediaKeyTap::KeyHandler onCommand);
    ~MprisNowPlayingClaim() override;
    MprisNowPlayingClaim(const MprisNowPlayingClaim&) = delete;
    MprisNowPlayingClaim& operator=(const MprisNowPlayingClaim&) = delete;

    // Says "Stopped", then gives up the name.
    void release() override;

private:
    class Player;
    QDBusConnection bus_;
    std::unique_ptr<Player> player_;
    bool isClaimed_ = true;
};

} // namespace kestrovane
